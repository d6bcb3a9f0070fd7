#!/usr/bin/env bash
# Resident memory over a long headless run: the bot plays from a fresh profile with seed 1, and
# VmRSS is sampled every 50 ms beside the profile's level, which the log reports at each level's
# save; the first sample of each level is kept (taken as the level ends, its objects still held).
# The run stops once the profile has passed level 150, however many levels were lost on the way.
#
#   scripts/long-run-memory.sh GAME [SAMPLES]
#
# GAME is a release build of the game. Prints one line: the resident KB at level 20 and at 150,
# then the lowest and highest from 20 to 150 and their spread. SAMPLES, when given, receives
# "level KB" for every level (the curve). Takes a quarter of an hour or more on a loaded machine.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 GAME [SAMPLES]" >&2
  exit 2
fi
game=$1
samples=${2:-}
first=20
last=150
scratch=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

log=$scratch/long.log
# Enough levels for the profile to pass the last one with the losses a bot makes on the way.
"$game" --headless --autoplay --levels 400 --seed 1 --data-dir "$scratch/profile" > "$log" 2>&1 &
pid=$!
: > "$scratch/rss"
while kill -0 "$pid" 2>/dev/null; do
  # No level line yet is no failure (grep finds nothing until the first level's save).
  level=$(grep -o '(level [0-9]*,' "$log" | tail -n 1 | tr -dc '0-9' || true)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$level" ] && [ -n "$rss" ]; then
    echo "$level $rss" >> "$scratch/rss"
    [ "$level" -gt "$last" ] && break
  fi
  sleep 0.05
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
awk '!seen[$1]++' "$scratch/rss" > "$scratch/rss.first"
[ -n "$samples" ] && cp "$scratch/rss.first" "$samples"

at() { awk -v l="$1" '$1 == l {print $2}' "$scratch/rss.first"; }
span() { awk -v a="$first" -v b="$last" '$1 >= a && $1 <= b {print $2}' "$scratch/rss.first" | sort -n; }
low=$(span | head -n 1)
high=$(span | tail -n 1)
spread="?"
[ -n "$low" ] && [ -n "$high" ] && spread="$(( (high - low) / 1024 )).$(( (high - low) % 1024 * 10 / 1024 )) MB"
reached=$(tail -n 1 "$scratch/rss.first" | cut -d' ' -f1)
at_first=$(at "$first")
at_last=$(at "$last")
echo "${at_first:-?} / ${at_last:-?}; ${low:-?} / ${high:-?} (spread $spread; profile reached level ${reached:-?})"
