#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while the bot plays headless, and checks after
# every kill that the save reads back cleanly and is never older than the last save the game
# had completed (its log names each level-end save it queues and each one the writer finished).
# Every run goes on from the save the previous kill left, as a player restarting would; every
# --fresh-every runs (default 25) the folder starts empty again, so levels stay short and many
# kills land while a save is queued or being written.
#
#   tools/kill_harness.sh [--kills N] [--max-delay S] [--fresh-every K] [--bin PATH]
#                         [--check PATH] [--keep]
#
# Defaults: 1000 kills, each 0.05 to 1.5 s after the start, build/test/splitfire and
# build/test/save_check. Prints one line per failure and a summary; exit 1 on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

kills=1000
max_delay=1.5
fresh_every=25
bin=build/test/splitfire
check=build/test/save_check
keep=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --kills) kills=$2; shift 2 ;;
        --max-delay) max_delay=$2; shift 2 ;;
        --fresh-every) fresh_every=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --check) check=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        *) echo "usage: tools/kill_harness.sh [--kills N] [--max-delay S] [--bin PATH] [--check PATH] [--keep]" >&2; exit 2 ;;
    esac
done
for f in "$bin" "$check"; do
    [[ -x $f ]] || { echo "kill_harness: $f is not built (run ./test or cmake --build build/test)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-kills.XXXXXX")
data=$work/data
failures=0
no_save_yet=0     # kills before this run's first completed save
mid_write=0       # kills that left a temporary file behind (a write was in flight)
in_flight=0       # kills with a level-end save queued that the writer had not finished
saves_seen=0      # completed level-end saves across all runs
prev_level=-1
prev_gold=-1
fail() {
    echo "FAIL kill $i: $*"
    failures=$((failures + 1))
}

pid=""
# The game runs until it is killed: never leave one behind.
trap '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null' EXIT
trap 'exit 130' INT TERM

RANDOM=12345
for ((i = 1; i <= kills; i++)); do
    if ((fresh_every > 0 && i % fresh_every == 1 && i > 1)); then
        rm -rf "$data"
        prev_level=-1
        prev_gold=-1
    fi
    log=$work/run.log
    "$bin" --headless --autoplay --seed "$i" --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    # A delay from 0.05 s up to max_delay, in milliseconds.
    delay_ms=$((50 + RANDOM % ($(awk -v m="$max_delay" 'BEGIN { printf "%d", m * 1000 }') - 49)))
    sleep "$(awk -v d="$delay_ms" 'BEGIN { printf "%.3f", d / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""

    ls "$data"/prefs.json.tmp-* >/dev/null 2>&1 && mid_write=$((mid_write + 1))
    result=$("$check" "$data")
    status=$?
    if [[ $status == 1 ]]; then
        fail "the save does not read back: $result"
        cp -r "$data" "$work/failed-$i"
        continue
    fi
    # The last save the writer finished, and the profile the game queued for it.
    last=$(grep -o 'Saved preferences (save [0-9]*)' "$log" | tail -n 1 | grep -o '[0-9]*')
    queued=$(grep -o 'save [0-9]*)' "$log" | tail -n 1 | grep -o '[0-9]*')
    [[ -n $queued && $queued != "${last:-}" ]] && in_flight=$((in_flight + 1))
    if [[ -z $last ]]; then
        no_save_yet=$((no_save_yet + 1))
        expected=""
    else
        saves_seen=$((saves_seen + $(grep -c 'Saved preferences (save' "$log")))
        expected=$(grep -o "level [0-9]*, gold [0-9]*, save $last)" "$log" | tail -n 1)
    fi
    if [[ $status == 3 ]]; then
        [[ -n $expected || $prev_level -ge 0 ]] && fail "no save, but one had been completed"
        continue
    fi
    read -r _ level _ gold _ <<<"$result"
    if [[ -n $expected ]]; then
        want_level=$(awk '{print $2}' <<<"$expected" | tr -d ,)
        want_gold=$(awk '{print $4}' <<<"$expected" | tr -d ,)
        if ((level < want_level || (level == want_level && gold < want_gold))); then
            fail "the save (level $level, gold $gold) is older than save $last (level $want_level, gold $want_gold)"
        fi
    fi
    if ((level < prev_level || (level == prev_level && gold < prev_gold))); then
        fail "the save went back from level $prev_level gold $prev_gold to level $level gold $gold"
    fi
    prev_level=$level
    prev_gold=$gold
done

echo "kills: $kills, failures: $failures"
echo "kills before a run's first completed save: $no_save_yet; kills with a save queued or being written: $in_flight; kills that left a temporary file: $mid_write"
echo "level-end saves completed: $saves_seen; the last profile: level $prev_level, $prev_gold gold"
if [[ $keep == 1 || $failures -gt 0 ]]; then echo "files kept in $work"; else rm -rf "$work"; fi
((failures == 0))
