# The harness the window tests share: sourced, not run (ctest runs the *.sh beside it).
#
# window_harness_begin NAME SCREEN FIRST LAST TOOL...: skips (exit 77) when a tool is missing,
# makes the temporary folder $work, sets the exit trap that stops the game and Xvfb (and keeps
# $work when a check failed or SPLITFIRE_KEEP_SHOTS=1), and starts Xvfb with a SCREEN
# (WxHxDEPTH) on the first free display of FIRST..LAST, or on SPLITFIRE_TEST_DISPLAY alone (an
# X server already running there, or a new Xvfb on it), for machines where each user keeps to a
# display of their own. Exports DISPLAY. The caller sets $game first.
#
# fail MESSAGE: reports a failed check; the script goes on and exits non-zero at its end.

window_harness_begin() {
    local name=$1 screen=$2 first=$3 last=$4
    shift 4
    local tool
    for tool in Xvfb xdotool "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done

    # The display libraries (dbus, the GL driver) leak a few blocks at exit that a sanitized
    # build would report; memory errors still fail the run, and the headless tests watch the
    # game's leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

    work=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-$name.XXXXXX")
    xvfb_pid=""
    game_pid=""
    failed=0

    trap cleanup EXIT
    trap 'exit 1' INT TERM

    display=""
    if [[ -n ${SPLITFIRE_TEST_DISPLAY:-} ]]; then
        n=${SPLITFIRE_TEST_DISPLAY#:}
        if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
            display=":$n"
        else
            Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
            xvfb_pid=$!
            for _ in $(seq 50); do
                DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && display=":$n" && break
                sleep 0.1
            done
        fi
    fi
    for n in $( [[ -z ${SPLITFIRE_TEST_DISPLAY:-} ]] && seq "$first" "$last"); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            # Another test run may have taken the same display between the look at its lock
            # and our start: then our Xvfb fails and the probe reaches theirs, which vanishes
            # when that run ends. The display is ours only if the lock names our server.
            if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
                [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$xvfb_pid" ]] && display=":$n"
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
}

cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [[ ${SPLITFIRE_KEEP_SHOTS:-0} == 1 || $failed == 1 ]]; then
        echo "files kept in $work"
    else
        rm -rf "$work"
    fi
}

fail() {
    echo "FAIL: $*"
    failed=1
}

# Waits up to 10 s for the window of the game running as $game_pid: sets window (its id), or
# returns 1 when none appears or the game has gone.
wait_for_window() {
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Splitfire$' 2>/dev/null | head -n 1)
        [[ -n $window ]] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Colours in a picture, or 0 when it cannot be read.
colours() { identify -format '%k' "$1" 2>/dev/null || echo 0; }

# check_shot FILE WHAT: fails unless FILE is a screenshot of a drawn frame.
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

# ---- A game in its window, pressed in the field's reference pixels ----------------------------
# (The caller sets $data, the game's data folder.)

# Starts the game in the background and waits for its window: sets window, X, Y, WIDTH, HEIGHT,
# and the field's rectangle FX, FY, FW, FH (the 9:16 field inside the window).
start_game() {
    local log=$1
    shift
    "$game" --data-dir "$data" "$@" >"$log" 2>&1 &
    game_pid=$!
    wait_for_window || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if ((WIDTH * 16 > HEIGHT * 9)); then
        FH=$HEIGHT
        FW=$(((HEIGHT * 9 * 2 + 16) / 32))
    else
        FW=$WIDTH
        FH=$(((WIDTH * 16 * 2 + 9) / 18))
    fi
    FX=$((X + (WIDTH - FW) / 2))
    FY=$((Y + (HEIGHT - FH) / 2))
    xdotool windowfocus --sync "$window" 2>/dev/null
    # Let the scene boot (it paints its art first, slowly in a sanitized build): wait for a
    # picture, then for the first frames to settle.
    for _ in $(seq 120); do
        shot "$work/boot.png"
        (($(colours "$work/boot.png") > 1000)) && break
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.25
    done
    sleep 1
}

stop_game() {
    kill -TERM "$game_pid" 2>/dev/null
    wait "$game_pid"
    local status=$?
    game_pid=""
    return $status
}

# A point of the field in reference pixels (1080 x 1920, origin top left) to the screen.
sx() { echo $((FX + $1 * FW / 1080)); }
sy() { echo $((FY + $1 * FH / 1920)); }
click_ref() {
    xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1
}
shot() { import -window "$window" "$1" 2>/dev/null; }
# The percentage of a region (reference pixels x y w h) that differs plainly between two window
# screenshots: a panel shown or gone, not the sky's clouds drifting meanwhile.
changed_in() {
    local px=$(($(sx "$1") - X)) py=$(($(sy "$2") - Y))
    local pw=$(($3 * FW / 1080)) ph=$(($4 * FH / 1920))
    convert "$5" -crop "${pw}x${ph}+${px}+${py}" +repage "$work/region-a.png"
    convert "$6" -crop "${pw}x${ph}+${px}+${py}" +repage "$work/region-b.png"
    compare -metric AE -fuzz 25% "$work/region-a.png" "$work/region-b.png" null: 2>&1 |
        awk -v all=$((pw * ph)) '{ printf "%d", 100 * $1 / all }'
}
