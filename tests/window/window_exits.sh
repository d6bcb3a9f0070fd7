#!/usr/bin/env bash
# Every way a window can end saves the game: Escape, the window destroyed from outside (as a
# window manager or `xdotool windowclose` does, which X reports as BadWindow), and the X
# connection cut (`xdotool windowkill`). Each run must exit 0 and leave a saved profile.
#
#   window_exits.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb or xdotool is missing or Xvfb cannot start; SPLITFIRE_TEST_DISPLAY=N
# keeps to display :N.

set -u

game=${1:?usage: window_exits.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-exits.XXXXXX")
xvfb_pid=""
game_pid=""
failed=0
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [[ $failed == 1 ]]; then echo "files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
    echo "FAIL: $*"
    failed=1
}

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
    echo "skipped: Xvfb did not start"
    exit 77
fi
export DISPLAY=$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# run NAME ACTION...: starts the game, waits for its window, plays a level a moment, then does
# the action to the window (its id is appended) and checks how the game ended.
run() {
    local name=$1
    shift
    local data="$work/$name"
    "$game" --data-dir "$data" --autoplay >"$work/$name.log" 2>&1 &
    game_pid=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Splitfire$' 2>/dev/null | head -n 1)
        [[ -n $window ]] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z $window ]]; then
        fail "$name: no window appeared"
        return
    fi
    sleep 1.5
    "$@" "$window" >/dev/null 2>&1
    local status=""
    for _ in $(seq 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    game_pid=""
    if [[ -z $status ]]; then
        fail "$name: the game did not quit"
    elif [[ $status != 0 ]]; then
        fail "$name: exited $status: $(grep -v ALSA "$work/$name.log" | tail -n 5)"
    elif ! grep -q '"Player"' "$data/prefs.json" 2>/dev/null; then
        fail "$name: no saved profile"
    else
        echo "ok: $name: exit 0, profile saved"
    fi
}

escape() { xdotool windowfocus --sync "$1" key Escape; }
run escape escape
run windowclose xdotool windowclose
run windowkill xdotool windowkill
exit $failed
