#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan + coverage) in build/fuzz and runs each.
#
#   tools/fuzz.sh                 # each target until 10 million runs (or a finding)
#   tools/fuzz.sh --seconds 3     # each target for a few seconds (./test does this)
#   tools/fuzz.sh --runs N        # each target for N runs
#   tools/fuzz.sh --jobs J ...    # J targets at a time (default 1)
#   FUZZ_TARGETS="fuzz_profile" tools/fuzz.sh ...   # only these
#   FUZZ_BUILD=build/fuzz-long tools/fuzz.sh        # another build folder (runs side by side)
#   tools/fuzz.sh --coverage      # no fuzzing: the line coverage of the parsers' sources that the
#                                 # corpus (seed and learnt) reaches, from a clang coverage build
#
# The seed corpus lives in fuzz/corpus/<target>; what a run learns goes to build/fuzz/corpus/<target>
# (kept between runs). A crash leaves its input in build/fuzz/findings/ and fails the script. The
# last line of each target's log is its figures: runs, coverage (edges of the instrumented code
# reached), corpus size; a summary table ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10000000
seconds=""
jobs=1
coverage=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --coverage) coverage=1; shift ;;
        *) echo "usage: tools/fuzz.sh [--runs N | --seconds S] [--jobs J]" >&2; exit 2 ;;
    esac
done
targets=${FUZZ_TARGETS:-fuzz_preferences fuzz_base64 fuzz_profile fuzz_command_line}

build=${FUZZ_BUILD:-build/fuzz}

# The sources each target is there to read.
sources_of() {
    case $1 in
        fuzz_preferences) echo src/engine/storage/PreferenceStore.cpp ;;
        fuzz_base64) echo src/engine/storage/Base64.cpp ;;
        fuzz_profile) echo src/core/Player.cpp src/engine/storage/JsonWriter.cpp ;;
        fuzz_command_line) echo src/app/CommandLine.cpp src/app/WindowPlatform.cpp ;;
    esac
}

if [[ $coverage == 1 ]]; then
    cov=$build-coverage
    CC=clang CXX=clang++ cmake -S . -B "$cov" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSPLITFIRE_FUZZ=ON -DSPLITFIRE_FUZZ_COVERAGE=ON -DSPLITFIRE_BENCH=OFF >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$cov" -j "${SPLITFIRE_JOBS:-6}" --target $targets
    printf '%-20s %8s %s\n' target "lines" "of the sources read"
    for t in $targets; do
        mkdir -p "$build/corpus/$t"
        LLVM_PROFILE_FILE="$cov/$t.profraw" "$cov/$t" -runs=0 -close_fd_mask=3 \
            "$build/corpus/$t" "fuzz/corpus/$t" >"$cov/$t.log" 2>&1
        llvm-profdata merge -sparse "$cov/$t.profraw" -o "$cov/$t.profdata"
        # shellcheck disable=SC2046
        total=$(llvm-cov report "$cov/$t" -instr-profile="$cov/$t.profdata" $(sources_of "$t") |
            awk '/^TOTAL/ {print $(NF-3)}')
        printf '%-20s %8s %s\n' "$t" "$total" "$(sources_of "$t")"
    done
    exit 0
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSPLITFIRE_FUZZ=ON -DSPLITFIRE_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "${SPLITFIRE_JOBS:-6}" --target $targets

mkdir -p "$build/findings"
limit=(-runs="$runs")
[[ -n $seconds ]] && limit=(-max_total_time="$seconds")

run_one() {
    local t=$1
    mkdir -p "$build/corpus/$t"
    local extra=()
    # The parser prints its messages (help, bad flags); libFuzzer keeps its own output.
    [[ $t == fuzz_command_line ]] && extra=(-close_fd_mask=3)
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/$t" "${limit[@]}" "${extra[@]}" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "fuzz/corpus/$t" \
        >"$build/$t.log" 2>&1
}

failed=0
pids=()
for t in $targets; do
    run_one "$t" &
    pids+=("$!:$t")
    while (($(jobs -rp | wc -l) >= jobs)); do sleep 0.2; done
done
for entry in "${pids[@]}"; do
    pid=${entry%%:*} t=${entry#*:}
    if ! wait "$pid"; then
        echo "FINDING in $t: see $build/$t.log and $build/findings/"
        tail -n 30 "$build/$t.log"
        failed=1
    fi
done

printf '%-20s %12s %10s %12s %10s %8s\n' target runs seconds "edges hit" "of edges" corpus
for t in $targets; do
    log=$build/$t.log
    total=$(grep -o 'Loaded 1 modules *([0-9]* inline 8-bit counters)' "$log" | grep -o '[0-9]* inline' | grep -o '[0-9]*' | head -n 1)
    stats=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*')
    cov=$(grep -o 'cov: [0-9]*' <<<"$stats" | grep -o '[0-9]*')
    corp=$(grep -o 'corp: [0-9]*' <<<"$stats" | grep -o '[0-9]*')
    printf '%-20s %12s %10s %12s %10s %8s\n' "$t" "${execs:-?}" "${time:-?}" "${cov:-?}" "${total:-?}" "${corp:-?}"
done
exit $failed
