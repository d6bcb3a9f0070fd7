#!/usr/bin/env bash
# Plays the real game in a window on a virtual display: one run left alone on the menu, one run
# that taps to start a level and drags the cannon. Each run must quit cleanly through the game's
# quit path and leave a screenshot that shows a picture (not one flat colour); the two pictures
# must differ. Also checks that without any display the game refuses to start and says why.
#
#   window_play.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing or Xvfb cannot start.
# SPLITFIRE_KEEP_SHOTS=1 keeps the temporary folder (screenshots, logs) and prints its path.

set -u

game=${1:?usage: window_play.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }

source "$(dirname "$0")/harness.bash"
window_harness_begin window 1080x1920x24 97 130 identify compare

# ---- Run 1: the menu, untouched -----------------------------------------------------------------

data="$work/data"
mkdir -p "$data"
"$game" --data-dir "$data" --frames 400 --screenshot "$work/a.png" >"$work/run1.log" 2>&1
status=$?
if [[ $status != 0 ]]; then
    fail "run 1 exited $status: $(tail -n 5 "$work/run1.log")"
else
    echo "ok: run 1 quit cleanly after 400 frames"
fi
check_shot "$work/a.png" "run 1"

# ---- Run 2: tap to start a level, then drag the cannon ------------------------------------------

"$game" --data-dir "$data" --frames 250 --screenshot "$work/b.png" >"$work/run2.log" 2>&1 &
game_pid=$!
if ! wait_for_window; then
    fail "run 2: no window titled Splitfire appeared"
else
    eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
    echo "ok: run 2: window ${WIDTH}x${HEIGHT} at $X,$Y"
    # Let the scene boot (it paints its art first); input that comes early still queues.
    sleep 1
    cx=$((X + WIDTH / 2))
    low=$((Y + HEIGHT * 3 / 4))
    xdotool mousemove "$cx" $((Y + HEIGHT / 2)) click 1
    sleep 0.3
    xdotool mousemove "$cx" "$low" mousedown 1
    for step in $(seq 1 12); do
        xdotool mousemove $((cx - step * WIDTH / 40)) "$low"
        sleep 0.04
    done
    for step in $(seq 1 24); do
        xdotool mousemove $((cx - WIDTH * 3 / 10 + step * WIDTH / 40)) "$low"
        sleep 0.04
    done
    sleep 0.3
    xdotool mouseup 1
fi
wait "$game_pid"
status=$?
game_pid=""
if [[ $status != 0 ]]; then
    fail "run 2 exited $status: $(tail -n 5 "$work/run2.log")"
else
    echo "ok: run 2 quit cleanly after 250 frames"
fi
check_shot "$work/b.png" "run 2"

# ---- The two moments look different -------------------------------------------------------------

if [[ -s $work/a.png && -s $work/b.png ]]; then
    # Pixels that differ by more than a little; twinkling stars alone would change only a few.
    changed=$(compare -metric AE -fuzz 5% "$work/a.png" "$work/b.png" null: 2>&1 | awk '{print $1}')
    if awk -v n="$changed" 'BEGIN { exit !(n + 0 > 2000) }'; then
        echo "ok: the two screenshots differ in $changed pixels"
    else
        fail "the two screenshots differ in only '${changed}' pixels"
    fi
fi

# ---- The quit path saved the profile -------------------------------------------------------------

if [[ -s $data/prefs.json ]] && grep -q '"Player"' "$data/prefs.json"; then
    echo "ok: the quit path saved the profile in prefs.json"
else
    fail "no saved profile in $data/prefs.json after quitting"
fi

exit $failed
