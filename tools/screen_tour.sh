#!/usr/bin/env bash
# Screenshots of every screen a player meets, in a real window on a virtual display, for reading
# by eye after a change to the screens: the main screen, the settings drawer, the privacy panel,
# both shops, a level, a pause in it, the second-chance offer, its test ad and the results.
#
#   tools/screen_tour.sh PATH_TO_SPLITFIRE OUT_DIR [WIDTHxHEIGHT ...]
#
# Sizes default to 540x960 and 1280x720. The pictures are OUT_DIR/SIZE-NAME.png. Needs Xvfb,
# xdotool and ImageMagick (as the window tests do); SPLITFIRE_TEST_DISPLAY=N keeps to display N.

set -u

game=${1:?usage: screen_tour.sh PATH_TO_SPLITFIRE OUT_DIR [WIDTHxHEIGHT ...]}
out=${2:?usage: screen_tour.sh PATH_TO_SPLITFIRE OUT_DIR [WIDTHxHEIGHT ...]}
shift 2
sizes=("$@")
((${#sizes[@]})) || sizes=(540x960 1280x720)
mkdir -p "$out"

source "$(dirname "$0")/../tests/window/harness.bash"
window_harness_begin tour 1920x1200x24 201 230 import convert

# Where the controls are, in reference pixels (1080 x 1920, origin top left).
settings_x=190 cannons_x=540 backgrounds_x=890 buttons_y=1140
privacy_x=840 drawer_y=150
done_x=540 done_y=1570

# A returning player with some gold: some items are within reach, most are not.
fresh_profile() {
    local player='{"FireSpeed": 10, "BulletPower": 1.0, "GoldDropMultiplier": 1.0,
"UnlockedShooterIDList": [], "UnlockedBackgroundIDList": [], "Gold": 1200, "Level": 0,
"HighestScore": 0, "SelectedShooterID": 0, "SelectedBackgroundID": 0}'
    rm -rf "$data"
    mkdir -p "$data"
    printf '{"version": 1, "entries": {"Player": {"string": "%s"}}}' \
        "$(printf '%s' "$player" | base64 -w 0)" >"$data/prefs.json"
}

mean_grey() { convert "$1" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 1; }

# The offer and the results dim the field: waits (up to 90 s) for a frame much darker than the
# level's mean grey $1.
wait_for_dim() {
    for _ in $(seq 90); do
        sleep 1
        shot "$work/now.png"
        awk -v a="$(mean_grey "$work/now.png")" -v b="$1" 'BEGIN { exit !(a < b * 0.7) }' && return
    done
}

for size in "${sizes[@]}"; do
    w=${size%x*} h=${size#*x}
    data="$work/data-$size"
    fresh_profile
    if ! start_game "$work/$size.log" --width "$w" --height "$h" --seed 7; then
        fail "$size: no window titled Splitfire appeared"
        continue
    fi
    snap() { shot "$out/$size-$1.png" && echo "ok: $size-$1.png"; }
    snap main
    click_ref $settings_x $buttons_y
    sleep 1.2
    snap settings
    click_ref $privacy_x $drawer_y
    sleep 0.5
    snap privacy
    click_ref $privacy_x $drawer_y
    sleep 0.3
    click_ref $settings_x $buttons_y
    sleep 1.2
    click_ref $cannons_x $buttons_y
    sleep 1.2
    snap cannons
    click_ref $done_x $done_y
    sleep 1.2
    click_ref $backgrounds_x $buttons_y
    sleep 1.2
    snap backgrounds
    click_ref $done_x $done_y
    sleep 1.2

    # A level, then a pause in it: the focus goes to the root window and comes back.
    click_ref 540 960
    sleep 2
    snap playing
    root=$(xwininfo -root | awk '/Window id/ { print $4 }')
    xdotool windowfocus "$root"
    sleep 0.5
    xdotool windowfocus --sync "$window"
    sleep 0.8
    snap paused
    click_ref 540 960
    sleep 0.5

    # Nobody plays: a ball reaches the cannon and the level is lost.
    bright=$(mean_grey "$out/$size-playing.png")
    wait_for_dim "$bright"
    sleep 1.5
    snap second-chance
    click_ref 540 1000  # the offer's button: a test ad
    sleep 1.5
    snap ad
    sleep 5
    snap after-ad
    click_ref 900 118  # the card's close button: the reward is earned, play goes on
    # Played on, the level is soon lost again: the results come at once.
    wait_for_dim "$bright"
    sleep 2
    snap results
    stop_game || fail "$size: the game did not quit cleanly: $(tail -n 3 "$work/$size.log")"
done

exit $failed
