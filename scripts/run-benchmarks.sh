#!/usr/bin/env bash
# Runs every benchmark on a release build and prints the figures the table in
# docs/benchmarks.md reports: the Google Benchmark binaries in bench/, then the start-up time and
# resident memory of the game itself, headless and in a window under Xvfb.
#
#   scripts/run-benchmarks.sh [--display :N] [--quick]
#
# --display picks the X display for the window figures (default :91; an Xvfb is started there
# unless one answers already). --quick skips the long bot runs. The machine's other load shows
# in every figure: read ratios and counts before times.
set -euo pipefail
cd "$(dirname "$0")/.."
display=:91
quick=0
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display=$2; shift 2 ;;
    --quick) quick=1; shift ;;
    *) echo "usage: $0 [--display :N] [--quick]" >&2; exit 2 ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$jobs"
bin=$build/splitfire
scratch=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

run() { echo; echo "== $*"; "$@" --benchmark_counters_tabular=true 2>&1 | grep -v '^\*\*\*WARNING'; }

run "$build/frame_loop_bench"
run "$build/physics_step_bench"
run "$build/shooter_frame_bench"
run "$build/play_allocations_bench"
if [ "$quick" = 1 ]; then
  run "$build/bot_results" --benchmark_filter='/(0|10)/'
else
  run "$build/bot_results"
fi

# Start to first frame: the median over N runs of what the game reports with
# SPLITFIRE_REPORT_START (counted from just before main), in milliseconds.
start_ms() {
  local n=$1; shift
  for _ in $(seq "$n"); do
    SPLITFIRE_REPORT_START=1 "$@" 2>&1 >/dev/null | awk '/^start: first frame after/ {print $5}'
  done | sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "?")}'
}
# Resident memory (VmRSS, KB) of the game two seconds into an autoplayed game.
resident_kb() {
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 2
  awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo "?"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

echo
echo "== start and memory"
echo "headless start to first frame (median of 11, ms): $(start_ms 11 "$bin" --headless --frames 1 --data-dir "$scratch/h")"
echo "headless resident (KB): $(resident_kb "$bin" --headless --autoplay --data-dir "$scratch/h")"
if command -v Xvfb > /dev/null; then
  if ! DISPLAY=$display xdpyinfo > /dev/null 2>&1; then
    Xvfb "$display" -screen 0 1080x1920x24 > /dev/null 2>&1 &
    xvfb=$!
    sleep 1
  fi
  export DISPLAY=$display
  echo "window start to first frame, default renderer (median of 11, ms): $(start_ms 11 "$bin" --frames 1 --data-dir "$scratch/w")"
  echo "window start to first frame, software renderer (median of 11, ms): $(SDL_RENDER_DRIVER=software start_ms 11 "$bin" --frames 1 --data-dir "$scratch/w")"
  echo "window resident, default renderer (KB): $(resident_kb "$bin" --autoplay --data-dir "$scratch/w")"
  echo "window resident, software renderer (KB): $(SDL_RENDER_DRIVER=software resident_kb "$bin" --autoplay --data-dir "$scratch/w")"
  run "$build/render_frame_bench"
else
  echo "no Xvfb: the window figures and render_frame_bench are skipped"
fi
