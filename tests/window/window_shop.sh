#!/usr/bin/env bash
# Spending gold in a real window on a virtual display, pressed with the mouse as a player would:
# a profile with 5000 gold buys each of the three upgrades on the main screen, then a cannon and a
# background in the shops, each selected at once. The saved profile holds every purchase and
# choice, and a second start of the game plays with them.
#
#   window_shop.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or python3 is missing or Xvfb cannot start.
# SPLITFIRE_KEEP_SHOTS=1 keeps the temporary folder (screenshots, logs) and prints its path.

set -u

game=${1:?usage: window_shop.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }

source "$(dirname "$0")/harness.bash"
window_harness_begin shop 1920x1200x24 161 190 import convert compare identify python3

data="$work/data"
mkdir -p "$data"

# A member of the saved profile, as JSON text.
profile() {
    python3 - "$data/prefs.json" "$1" <<'PY'
import base64, json, sys
entries = json.load(open(sys.argv[1]))["entries"]
player = json.loads(base64.b64decode(entries["Player"]["string"]))
print(json.dumps(player[sys.argv[2]]))
PY
}
expect() {
    local got
    got=$(profile "$1" 2>/dev/null)
    if [[ $got == "$2" ]]; then
        echo "ok: saved $1 is $2"
    else
        fail "saved $1 is '$got', not $2"
    fi
}

# Where the controls are, in reference pixels (the main screen, the upgrade band, the shops).
speed_x=204 power_x=540 gold_x=876 upgrades_y=1400
cannons_x=540 backgrounds_x=890 buttons_y=1140
cannon3_x=244 cannon3_y=850    # the fourth cannon (id 3, 900 gold): first of the second row
backdrop1_x=426 backdrop1_y=600  # the second background (id 1, 150 gold)
done_x=540 done_y=1570
cannon_region="120 720 250 260"

# A returning player with gold to spend.
player='{"FireSpeed": 10, "BulletPower": 1.0, "GoldDropMultiplier": 1.0, "UnlockedShooterIDList": [],
"UnlockedBackgroundIDList": [], "Gold": 5000, "Level": 3, "HighestScore": 0,
"SelectedShooterID": 0, "SelectedBackgroundID": 0}'
printf '{"version": 1, "entries": {"Player": {"string": "%s"}}}' \
    "$(printf '%s' "$player" | base64 -w 0)" >"$data/prefs.json"

# ---- Three upgrades, a cannon and a background ------------------------------------------------

if ! start_game "$work/run1.log" --width 540 --height 960; then
    fail "run 1: no window titled Splitfire appeared"
else
    for x in $speed_x $power_x $gold_x; do
        click_ref "$x" $upgrades_y
        sleep 0.4
    done
    click_ref $cannons_x $buttons_y
    sleep 1.5
    shot "$work/cannons.png"
    click_ref $cannon3_x $cannon3_y
    sleep 0.5
    shot "$work/cannon-bought.png"
    n=$(changed_in $cannon_region "$work/cannons.png" "$work/cannon-bought.png")
    if ((n > 15)); then
        echo "ok: the bought cannon shows itself, outlined ($n% of its button changed)"
    else
        fail "the cannon's button did not change when bought ($n%)"
    fi
    click_ref $done_x $done_y
    sleep 1.5
    click_ref $backgrounds_x $buttons_y
    sleep 1.5
    click_ref $backdrop1_x $backdrop1_y
    sleep 0.5
    shot "$work/background-bought.png"
    click_ref $done_x $done_y
    sleep 1.5
    stop_game || fail "run 1 did not quit cleanly: $(tail -n 3 "$work/run1.log")"
fi
expect Gold 3901  # 5000 - 29 - 10 - 10 - 900 - 150
expect FireSpeed 11
expect BulletPower 1.1
expect GoldDropMultiplier 1.1
expect UnlockedShooterIDList "[3]"
expect UnlockedBackgroundIDList "[1]"
expect SelectedShooterID 3
expect SelectedBackgroundID 1

# ---- A second start plays with them ---------------------------------------------------------------

if ! start_game "$work/run2.log" --width 540 --height 960; then
    fail "run 2: no window titled Splitfire appeared"
else
    click_ref 540 960  # the middle of the field starts a level
    sleep 1.5
    shot "$work/playing.png"
    stop_game || fail "run 2 did not quit cleanly: $(tail -n 3 "$work/run2.log")"
fi
expect UnlockedShooterIDList "[3]"
expect SelectedShooterID 3
if grep -q "is not in the catalog" "$work/run2.log"; then
    fail "run 2 did not find its choices in the catalog"
else
    echo "ok: run 2 started with the bought cannon and background"
fi

exit $failed
