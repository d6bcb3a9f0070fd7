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

for tool in Xvfb xdotool import convert compare identify python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-shop.XXXXXX")
xvfb_pid=""
game_pid=""
failed=0

cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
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

# SPLITFIRE_TEST_DISPLAY=N uses display :N only (an X server already running there, or a new
# Xvfb on it), for machines where each user keeps to a display of their own.
display=""
if [[ -n ${SPLITFIRE_TEST_DISPLAY:-} ]]; then
    n=${SPLITFIRE_TEST_DISPLAY#:}
    if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        display=":$n"
    else
        Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && display=":$n" && break
            sleep 0.1
        done
    fi
fi
for n in $( [[ -z ${SPLITFIRE_TEST_DISPLAY:-} ]] && seq 161 190); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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

data="$work/data"
mkdir -p "$data"

# Starts the game in the background and waits for its window: sets window, X, Y, WIDTH, HEIGHT,
# and the field's rectangle FX, FY, FW, FH (the 9:16 field inside the window).
start_game() {
    local log=$1
    shift
    "$game" --data-dir "$data" "$@" >"$log" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Splitfire$' 2>/dev/null | head -n 1)
        [[ -n $window ]] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -n $window ]] || return 1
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
        (($(identify -format '%k' "$work/boot.png" 2>/dev/null || echo 0) > 1000)) && break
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
# screenshots.
changed_in() {
    local px=$(($(sx "$1") - X)) py=$(($(sy "$2") - Y))
    local pw=$(($3 * FW / 1080)) ph=$(($4 * FH / 1920))
    convert "$5" -crop "${pw}x${ph}+${px}+${py}" +repage "$work/region-a.png"
    convert "$6" -crop "${pw}x${ph}+${px}+${py}" +repage "$work/region-b.png"
    compare -metric AE -fuzz 25% "$work/region-a.png" "$work/region-b.png" null: 2>&1 |
        awk -v all=$((pw * ph)) '{ printf "%d", 100 * $1 / all }'
}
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
