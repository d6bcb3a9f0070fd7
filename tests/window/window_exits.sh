#!/usr/bin/env bash
# Every way a window can end saves the game: Escape, the window destroyed from outside (as a
# window manager or `xdotool windowclose` does, which X reports as BadWindow), and the X
# connection cut (`xdotool windowkill`), and SIGTERM when the font and the screenshot are FIFOs
# (which must be neither opened as files nor waited on). Each run must exit 0 and leave a saved
# profile.
#
#   window_exits.sh PATH_TO_SPLITFIRE
#
# Exit 77 (skipped) when Xvfb or xdotool is missing or Xvfb cannot start; SPLITFIRE_TEST_DISPLAY=N
# keeps to display :N.

set -u

game=${1:?usage: window_exits.sh PATH_TO_SPLITFIRE}
[[ -x $game ]] || { echo "FAIL: $game is not an executable"; exit 1; }
source "$(dirname "$0")/harness.bash"
window_harness_begin exits 1080x1920x24 97 130

# run NAME ACTION...: starts the game, waits for its window, plays a level a moment, then does
# the action to the window (its id is appended) and checks how the game ended.
run() {
    local name=$1
    shift
    local data="$work/$name"
    env "${game_env[@]}" "$game" --data-dir "$data" --autoplay "${game_args[@]}" \
        >"$work/$name.log" 2>&1 &
    game_pid=$!
    local window
    if ! wait_for_window; then
        fail "$name: no window appeared"
        return
    fi
    sleep 1.5
    "$@" "$window" >/dev/null 2>&1
    local status=""
    for _ in $(seq "$wait_tenths"); do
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
game_env=()
game_args=()
wait_tenths=100
run escape escape
run windowclose xdotool windowclose
run windowkill xdotool windowkill

# A quit signal ends the game within a second, whatever its files turn out to be.
mkfifo "$work/font.fifo" "$work/shot.fifo"
# Once the game has drawn (its art is painted first, slowly in a sanitized build), so that there
# is a frame for the screenshot to be written from.
sigterm() {
    for _ in $(seq 120); do
        (($(colours_of "$1") > 1000)) && break
        sleep 0.25
    done
    kill -TERM "$game_pid"
}
colours_of() {
    import -window "$1" "$work/drawn.png" 2>/dev/null
    colours "$work/drawn.png"
}
game_env=(SPLITFIRE_FONT="$work/font.fifo")
game_args=(--screenshot "$work/shot.fifo")
wait_tenths=10
run fifo_font_and_screenshot sigterm
grep -q 'cannot open the font .*not a regular file (a FIFO)' "$work/fifo_font_and_screenshot.log" ||
    fail "fifo_font_and_screenshot: no line about the font"
grep -q 'screenshot: cannot write .*not a regular file (a FIFO)' "$work/fifo_font_and_screenshot.log" ||
    fail "fifo_font_and_screenshot: no line about the screenshot"
exit $failed
