#!/usr/bin/env bash
# Plays many levels with the bot, headless, in a build with AddressSanitizer and LeakSanitizer,
# sampling the game's resident memory as it goes; then reports the growth per 100 levels and
# whatever the sanitizers found (goals: flat, and nothing).
#
#   tools/soak.sh [--levels N] [--minutes M] [--seed S] [--step K] [--bin PATH]
#
# --minutes M (or SIGTERM to the game, not the script) ends it early through its quit path, so
# the sanitizers still report at its exit and the table covers the levels played: late levels
# grow long, and 500 of them take a long while under the sanitizers. The growth is given per
# K levels (default 100) between marks, and as the slope of a straight line fitted through every
# sample past the first mark, per 100 levels.
#
# Default: 500 levels, seed 1, the game built in build/soak (optimised, with debug info, and
# -DSPLITFIRE_SANITIZE=ON: ASan, LSan and UBSan).
# Writes build/soak/soak.csv (seconds, levels ended, RSS in KiB) and build/soak/soak.log
# (SOAK_OUT=DIR writes them there instead, to run two soaks side by side).
set -euo pipefail
cd "$(dirname "$0")/.."

levels=500
seed=1
minutes=0
step=100
bin=""
while [[ $# -gt 0 ]]; do
    case $1 in
        --levels) levels=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --step) step=$2; shift 2 ;;
        --minutes) minutes=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        *) echo "usage: tools/soak.sh [--levels N] [--minutes M] [--seed S] [--step K] [--bin PATH]" >&2; exit 2 ;;
    esac
done
out=${SOAK_OUT:-build/soak}
mkdir -p "$out"
if [[ -z $bin ]]; then
    cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLITFIRE_SANITIZE=ON \
        -DSPLITFIRE_BENCH=OFF >/dev/null
    cmake --build "$out" -j "${SPLITFIRE_JOBS:-6}" --target splitfire
    bin=$out/splitfire
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/splitfire-soak.XXXXXX")
log=$out/soak.log
csv=$out/soak.csv
echo "seconds,levels,rss_kib" >"$csv"
# ASan keeps freed memory in quarantine (256 MiB by default), which shows as growth until it
# is full; ASAN_OPTIONS=quarantine_size_mb=16 (passed on) makes the RSS figure the game's own.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS} \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" --headless --autoplay --levels "$levels" --seed "$seed" --data-dir "$data" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
start=$(date +%s.%N)
# A level has ended once its panel is dismissed ("level ended") or it is lost for good.
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    ended=$(grep -c 'Saving the profile, level ended' "$log" || true)
    now=$(date +%s.%N)
    if ((minutes > 0)) && awk -v a="$start" -v b="$now" -v m="$minutes" 'BEGIN { exit !(b - a > m * 60) }'; then
        kill -TERM "$pid" 2>/dev/null
    fi
    [[ -n $rss ]] && echo "$(awk -v a="$start" -v b="$now" 'BEGIN { printf "%.1f", b - a }'),$ended,$rss" >>"$csv"
    sleep 0.5
done
set +e
wait "$pid"
status=$?
set -e
rm -rf "$data"

echo "exit status: $status"
reports=$(grep -cE '^(==[0-9]+==ERROR|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer)|runtime error:' "$log" || true)
echo "sanitizer reports: $reports"
grep -E 'SUMMARY:|runtime error:' "$log" | head -n 5 || true
# RSS at the first sample at or past every `step` levels, the growth between them, and the
# fitted slope past the first mark (the first levels fill the pools and caches).
awk -F, -v step="$step" 'NR > 1 {
        while ($2 >= next_mark) { at[next_mark] = $3; t[next_mark] = $1; marks[++n] = next_mark; next_mark += step }
        if (n >= 1) { k++; sx += $2; sy += $3; sxx += $2 * $2; sxy += $2 * $3 }
        last_rss = $3; last_levels = $2; last_t = $1
    }
    BEGIN { next_mark = step }
    END {
        printf "levels  seconds  RSS MiB  growth since the previous mark (MiB)\n"
        for (i = 1; i <= n; i++) {
            m = marks[i]
            printf "%6d %8.1f %8.1f", m, t[m], at[m] / 1024
            if (i > 1) printf " %+8.2f", (at[m] - at[marks[i - 1]]) / 1024
            printf "\n"
        }
        printf "last sample: %d levels, %.1f s, %.1f MiB\n", last_levels, last_t, last_rss / 1024
        if (k > 2 && k * sxx - sx * sx > 0)
            printf "fitted growth past level %d: %+.2f MiB per 100 levels (%d samples)\n", step, (k * sxy - sx * sy) / (k * sxx - sx * sx) * 100 / 1024, k
    }' "$csv"
[[ $status == 0 && $reports == 0 ]]
