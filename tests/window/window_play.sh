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

for tool in Xvfb xdotool identify compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# The display libraries (dbus, the GL driver) leak a few blocks at exit that a sanitized build
# would report; memory errors still fail the run, and the headless tests watch the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-window.XXXXXX")
xvfb_pid=""
game_pid=""
failed=0

cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [[ ${SPLITFIRE_KEEP_SHOTS:-0} == 1 || $failed == 1 ]]; then
        echo "files kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    failed=1
}

# ---- Without a display the game must refuse to start, and point at --headless -------------------

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
    "$game" --data-dir "$work/nodisplay" --frames 5 >"$work/nodisplay.log" 2>&1
status=$?
if [[ $status != 2 ]]; then
    fail "without a display the game exited $status, not 2"
elif ! grep -q '^splitfire: cannot open a window (.*); try --headless$' "$work/nodisplay.log"; then
    fail "without a display the game did not say why: $(tail -n 3 "$work/nodisplay.log")"
else
    echo "ok: without a display: $(grep '^splitfire:' "$work/nodisplay.log")"
fi

# ---- A virtual display on a free number ---------------------------------------------------------

# SPLITFIRE_TEST_DISPLAY=N uses display :N only (an X server already running there, or a new
# Xvfb on it), for machines where each user keeps to a display of their own.
display=""
if [[ -n ${SPLITFIRE_TEST_DISPLAY:-} ]]; then
    n=${SPLITFIRE_TEST_DISPLAY#:}
    if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        display=":$n"
    else
        Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && display=":$n" && break
            sleep 0.1
        done
    fi
fi
for n in $( [[ -z ${SPLITFIRE_TEST_DISPLAY:-} ]] && seq 97 130); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
            display=":$n"
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -n $display ]] && break
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [[ -z $display ]]; then
    echo "skipped: Xvfb did not start ($(tail -n 1 "$work/xvfb.log" 2>/dev/null))"
    exit 77
fi
export DISPLAY=$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
echo "ok: Xvfb on $DISPLAY"

# Colours in a picture, or 0 when it cannot be read.
colours() { identify -format '%k' "$1" 2>/dev/null || echo 0; }

check_shot() {
    local shot=$1 what=$2
    if [[ ! -s $shot ]]; then
        fail "$what: no screenshot written"
        return
    fi
    local n
    n=$(colours "$shot")
    # The menu alone (sky gradient, stars, cannon, floor) has thousands of colours; a frame that
    # drew nothing but a clear colour has one.
    if ((n < 50)); then
        fail "$what: the screenshot has only $n colours"
    else
        echo "ok: $what: $(identify -format '%wx%h' "$shot"), $n colours"
    fi
}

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
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Splitfire$' 2>/dev/null | head -n 1)
    [[ -n $window ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $window ]]; then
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
