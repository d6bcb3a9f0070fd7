#!/usr/bin/env bash
# The main screen and its menus in a real window on a virtual display, pressed with the mouse as a
# player would: the settings drawer with its sound switch (which must survive a restart) and its
# privacy panel, a shop opened and closed, a level frozen while the window has lost the focus and
# going on when it is back, and in a wide 1280 x 720 window the cannon held inside the field when
# the pointer goes out into the black bars.
#
#   window_menus.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing or Xvfb cannot start.
# SPLITFIRE_KEEP_SHOTS=1 keeps the temporary folder (screenshots, logs) and prints its path.

set -u

game=${1:?usage: window_menus.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }

source "$(dirname "$0")/harness.bash"
window_harness_begin menus 1920x1200x24 131 160 xwininfo import convert compare identify

data="$work/data"
mkdir -p "$data"

# Pixels that differ by more than a little between two pictures.
changed() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | awk '{print $1}'; }

drawer_region="0 0 1080 300"
privacy_region="60 340 960 800"
shop_region="60 240 960 1440"
# "red" or "green": which of the two dominates the pixel at reference point (x, y) of a window
# screenshot.
hue_at() {
    local px=$(($(sx "$2") - X)) py=$(($(sy "$3") - Y))
    convert "$1" -format '%[fx:int(255*p{'"$px"','"$py"'}.r)] %[fx:int(255*p{'"$px"','"$py"'}.g)]' info: |
        awk '{ print ($1 > $2) ? "red" : "green" }'
}

# Where the controls are, in reference pixels (see the main screen's and the menus' layout).
settings_x=190 cannons_x=540 buttons_y=1140
sound_x=240 privacy_x=840 drawer_y=150
pill_x=185 pill_y=195  # the sound switch's pill, left of its label
done_x=540 done_y=1570

# ---- The main screen, its settings drawer and a shop ----------------------------------------------

if ! start_game "$work/run1.log" --width 540 --height 960; then
    fail "run 1: no window titled Splitfire appeared"
else
    shot "$work/main.png"
    click_ref $settings_x $buttons_y
    sleep 1.5
    shot "$work/settings.png"
    if [[ $(hue_at "$work/settings.png" $pill_x $pill_y) == green ]]; then
        echo "ok: the settings drawer slid down with sound on"
    else
        fail "the settings drawer does not show sound on"
    fi
    click_ref $sound_x $drawer_y
    sleep 0.3
    shot "$work/sound-off.png"
    if [[ $(hue_at "$work/sound-off.png" $pill_x $pill_y) == red ]]; then
        echo "ok: the sound switch turned off"
    else
        fail "the sound switch did not turn off"
    fi
    # The panel fades in and out: on a busy machine its frames come slower, so each state is
    # looked at again for up to two seconds before it counts as missing. Shown, it changes 29
    # to 48% of its place (its text over the dimmed field, as the background falls); hidden, 0
    # to 4%.
    click_ref $privacy_x $drawer_y
    for _ in 1 2 3 4 5 6 7; do
        sleep 0.3
        shot "$work/privacy.png"
        n=$(changed_in $privacy_region "$work/sound-off.png" "$work/privacy.png")
        ((n > 20)) && break
    done
    click_ref $privacy_x $drawer_y
    for _ in 1 2 3 4 5 6 7; do
        sleep 0.3
        shot "$work/privacy-hidden.png"
        m=$(changed_in $privacy_region "$work/sound-off.png" "$work/privacy-hidden.png")
        ((m < 5)) && break
    done
    if ((n > 20 && m < 5)); then
        echo "ok: the privacy panel shows (${n}% of its place changed) and hides again (${m}%)"
    else
        fail "the privacy panel did not show and hide (${n}%, ${m}% of its place changed)"
    fi
    click_ref $settings_x $buttons_y
    sleep 1.5
    shot "$work/settings-closed.png"
    n=$(changed_in $drawer_region "$work/main.png" "$work/settings.png")
    m=$(changed_in $drawer_region "$work/main.png" "$work/settings-closed.png")
    if ((n > 30 && m < 5)); then
        echo "ok: the settings drawer slid in (${n}% of its place) and away again (${m}%)"
    else
        fail "the settings drawer did not slide in and away (${n}%, ${m}% of its place changed)"
    fi
    click_ref $cannons_x $buttons_y
    # A press during the shop's fade is not taken (a stale press), and a loaded machine
    # stretches the fade: press its button only once two pictures a moment apart agree.
    sleep 1.2
    shot "$work/shop.png"
    for _ in $(seq 15); do
        sleep 0.3
        shot "$work/shop-settled.png"
        d=$(changed_in $shop_region "$work/shop.png" "$work/shop-settled.png")
        cp "$work/shop-settled.png" "$work/shop.png"
        ((d < 1)) && break
    done
    click_ref $done_x $done_y
    for _ in $(seq 15); do
        sleep 0.3
        shot "$work/shop-closed.png"
        m=$(changed_in $shop_region "$work/main.png" "$work/shop-closed.png")
        ((m < 5)) && break
    done
    n=$(changed_in $shop_region "$work/main.png" "$work/shop.png")
    m=$(changed_in $shop_region "$work/main.png" "$work/shop-closed.png")
    if ((n > 30 && m < 5)); then
        echo "ok: the cannon shop faded in (${n}% of the screen) and its button closed it (${m}%)"
    else
        fail "the cannon shop did not open and close (${n}%, ${m}% of the screen changed)"
    fi
    stop_game || fail "run 1 did not quit cleanly: $(tail -n 3 "$work/run1.log")"
fi
if tr -d ' \n' <"$data/prefs.json" 2>/dev/null | grep -q '"Audio":{"int":0}'; then
    echo "ok: the sound setting was saved off"
else
    fail "prefs.json does not hold the sound off"
fi

# ---- The sound setting survives a restart; focus loss freezes a level ----------------------------

if ! start_game "$work/run2.log" --width 540 --height 960; then
    fail "run 2: no window titled Splitfire appeared"
else
    click_ref $settings_x $buttons_y
    sleep 1.5
    shot "$work/settings-again.png"
    if [[ $(hue_at "$work/settings-again.png" $pill_x $pill_y) == red ]]; then
        echo "ok: after a restart the sound switch is still off"
    else
        fail "after a restart the sound switch is on again"
    fi
    click_ref $settings_x $buttons_y
    sleep 1.5
    click_ref 540 960  # the middle of the field starts a level
    sleep 1.5
    root=$(xwininfo -root | awk '/Window id/ { print $4 }')
    xdotool windowfocus "$root"
    sleep 0.5
    shot "$work/frozen1.png"
    sleep 1.5
    shot "$work/frozen2.png"
    xdotool windowfocus --sync "$window"
    sleep 0.5
    shot "$work/held1.png"
    sleep 1
    shot "$work/held2.png"
    click_ref 540 960  # back in focus, a press goes on
    sleep 1.5
    shot "$work/resumed.png"
    n=$(changed "$work/frozen1.png" "$work/frozen2.png")
    h=$(changed "$work/held1.png" "$work/held2.png")
    m=$(changed "$work/held2.png" "$work/resumed.png")
    if ((n == 0 && h == 0 && m > 2000)); then
        echo "ok: without the focus the level stood still, back in focus it waited under PAUSED, and a press went on ($m pixels)"
    else
        fail "focus loss did not freeze the level, focus back did not hold it, or a press did not resume it ($n, $h, $m)"
    fi
    stop_game || fail "run 2 did not quit cleanly: $(tail -n 3 "$work/run2.log")"
fi

# ---- In a wide window the cannon stays on the field ------------------------------------------------

if ! start_game "$work/run3.log" --width 1280 --height 720; then
    fail "run 3: no window titled Splitfire appeared"
else
    row=$(sy 1632)  # the cannon's height on the field
    middle=$(sy 960)  # clear of every control: the upgrade panel holds the band at the bottom
    # Start a level holding the button down in the middle, then drag far out into each bar (the
    # cannon follows the pointer's x only).
    xdotool mousemove "$(sx 540)" "$middle" mousedown 1
    sleep 0.7
    shot "$work/wide-middle.png"
    for side in right left; do
        if [[ $side == left ]]; then target=$((X + 5)); else target=$((X + WIDTH - 5)); fi
        xdotool mousemove "$target" "$middle"
        # The cannon crosses the whole field from the other bar: a slow (sanitized, loaded)
        # build needs longer than a second for that.
        sleep 1.5
        shot "$work/wide-$side.png"
        # The strip of the field along that edge, at the cannon's height: the cannon is in it.
        if [[ $side == left ]]; then edge=$((FX - X)); else edge=$((FX - X + FW - 40)); fi
        strip="40x60+${edge}+$((row - Y - 40))"
        convert "$work/wide-middle.png" -crop "$strip" +repage "$work/strip-middle.png"
        convert "$work/wide-$side.png" -crop "$strip" +repage "$work/strip-$side.png"
        n=$(changed "$work/strip-middle.png" "$work/strip-$side.png")
        if ((n > 300)); then
            echo "ok: dragged into the $side bar, the cannon stands at the field's $side edge"
        else
            fail "dragged into the $side bar, the cannon is not at the field's $side edge ($n)"
        fi
    done
    xdotool mouseup 1
    stop_game || fail "run 3 did not quit cleanly: $(tail -n 3 "$work/run3.log")"
fi

exit $failed
