#!/usr/bin/env bash
# Runs every benchmark on a release build and prints the figures the table in
# docs/benchmarks.md reports: the Google Benchmark binaries in bench/, then the start-up time and
# peak resident memory of the game itself, headless and in a window under Xvfb, each also with
# the process held to two cores (as on a phone), and the resident memory over a long run. Each
# section says the machine's core count and load.
#
#   scripts/run-benchmarks.sh [--display :N] [--quick]
#
# --display picks the X display for the window figures (default :91; an Xvfb is started there
# unless one answers already). --quick skips the long bot runs and the long run's memory (150
# levels of autoplay take a quarter of an hour or more). The machine's other load shows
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

cores=$(nproc 2>/dev/null || echo "?")
machine() { echo "$cores cores, load $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo '?')"; }
# Every figure of the game itself is also written to the summary printed at the end, each with
# the machine's load when it was taken.
summary=$scratch/summary
figure() { echo "$1: $2   ($(machine))" | tee -a "$summary"; }

run() {
  echo
  echo "== $* ($(machine))"
  "$@" --benchmark_counters_tabular=true 2>&1 | grep -v '^\*\*\*WARNING'
}

run "$build/frame_loop_bench"
run "$build/physics_step_bench"
run "$build/shooter_frame_bench"
run "$build/play_allocations_bench"
run "$build/save_bench"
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
# Peak resident memory (the kernel's high-water mark, KB, as `time -v` shows it) of whole runs:
# the lowest and highest of three.
peak_kb() {
  for _ in 1 2 3; do
    /usr/bin/time -f '%M' -o "$scratch/peak" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$scratch/peak"
  done | sort -n | awk '{a[NR]=$1} END {print (NR ? a[1] " to " a[NR] : "?")}'
}
two_cores=()
command -v taskset > /dev/null && two_cores=(taskset -c 0,1)

echo
echo "== start and memory ($(machine))"
headless=("$bin" --headless --data-dir "$scratch/h")
figure "headless start to first frame (median of 11, ms)" "$(start_ms 11 "${headless[@]}" --frames 1)"
figure "headless start to first frame on 2 cores (median of 11, ms)" \
  "$(start_ms 11 "${two_cores[@]}" "${headless[@]}" --frames 1)"
if [ -x /usr/bin/time ]; then
  figure "headless peak resident, 1200 autoplayed frames (KB)" \
    "$(peak_kb "${headless[@]}" --autoplay --frames 1200)"
  figure "headless peak resident on 2 cores (KB)" \
    "$(peak_kb "${two_cores[@]}" "${headless[@]}" --autoplay --frames 1200)"
else
  echo "no /usr/bin/time: the peak resident figures are skipped"
fi

# Resident memory over a long release run (scripts/long-run-memory.sh says how it is sampled).
long_run() {
  figure "long run resident (KB) at level 20 / 150; lowest / highest from 20 to 150" \
    "$(scripts/long-run-memory.sh "$bin" "$scratch/long-run.rss")"
}
if [ "$quick" = 1 ]; then
  echo "--quick: the long run's memory is skipped"
else
  long_run
fi

if command -v Xvfb > /dev/null; then
  if ! DISPLAY=$display xdpyinfo > /dev/null 2>&1; then
    Xvfb "$display" -screen 0 1080x1920x24 > /dev/null 2>&1 &
    xvfb=$!
    sleep 1
  fi
  export DISPLAY=$display
  window=("$bin" --data-dir "$scratch/w")
  figure "window start to first frame, default renderer (median of 11, ms)" \
    "$(start_ms 11 "${window[@]}" --frames 1)"
  figure "window start to first frame, default renderer, on 2 cores (median of 11, ms)" \
    "$(start_ms 11 "${two_cores[@]}" "${window[@]}" --frames 1)"
  figure "window start to first frame, software renderer (median of 11, ms)" \
    "$(SDL_RENDER_DRIVER=software start_ms 11 "${window[@]}" --frames 1)"
  # The default is the software renderer where OpenGL has no GPU behind it (Xvfb, here): the
  # OpenGL renderer is measured by name as well.
  figure "window start to first frame, OpenGL renderer (median of 11, ms)" \
    "$(SDL_RENDER_DRIVER=opengl start_ms 11 "${window[@]}" --frames 1)"
  if [ -x /usr/bin/time ]; then
    figure "window peak resident, default renderer, 300 autoplayed frames (KB)" \
      "$(peak_kb "${window[@]}" --autoplay --frames 300)"
    figure "window peak resident, default renderer, on 2 cores (KB)" \
      "$(peak_kb "${two_cores[@]}" "${window[@]}" --autoplay --frames 300)"
    figure "window peak resident, software renderer (KB)" \
      "$(SDL_RENDER_DRIVER=software peak_kb "${window[@]}" --autoplay --frames 300)"
    figure "window peak resident, software renderer, on 2 cores (KB)" \
      "$(SDL_RENDER_DRIVER=software peak_kb "${two_cores[@]}" "${window[@]}" --autoplay --frames 300)"
    figure "window peak resident, OpenGL renderer (KB)" \
      "$(SDL_RENDER_DRIVER=opengl peak_kb "${window[@]}" --autoplay --frames 300)"
  fi
  run "$build/render_frame_bench"
else
  echo "no Xvfb: the window figures and render_frame_bench are skipped"
fi

echo
echo "== summary ($(machine))"
cat "$summary"
