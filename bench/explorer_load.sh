#!/usr/bin/env bash
# Records COUNT programs (300), JOBS at a time (as many as there are cores),
# through explorer/show, and says how many hung or failed: a recording that
# has not ended after a generous five minutes counts as hung.
#   bench/explorer_load.sh [COUNT] [JOBS]
# The programs are the recorder test's own that end by themselves within
# their limits, taken in turn. A benchmark, not a test: it takes minutes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
count=${1:-300}
jobs=${2:-$(nproc)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Those that sleep, spin, fork or overflow end by a limit or a kill: they
# would measure the limits, not whether a recording ends.
programs=()
for file in "$root"/explorer/test/programs/*.cpp; do
    case $(basename "$file") in
        never_ends.cpp | sleeps*.cpp | cpu_hog.cpp | memory_hog.cpp | prints_a_lot.cpp | forks.cpp | \
            loop.cpp | no_compile.cpp | stack_overflow.cpp) ;;
        *) programs+=("$file") ;;
    esac
done

# One recording: its program, and how it ended (ok, failed, or hung).
record() { # N FILE
    local out=$scratch/$1 status=0
    timeout 300 "$root/explorer/show" --out "$out" "$2" >"$out.log" 2>&1 || status=$?
    case $status in
        0) echo "ok $(basename "$2")" ;;
        124) echo "hung $(basename "$2")" ;;
        *) echo "failed $(basename "$2")"; tail -n 3 "$out.log" >&2 ;;
    esac
    rm -rf "$out" "$out.log"
}
export -f record
export root scratch

start=$EPOCHREALTIME
for ((i = 0; i < count; i++)); do
    printf '%d\0%s\0' "$i" "${programs[i % ${#programs[@]}]}"
done | xargs -0 -n 2 -P "$jobs" bash -c 'record "$0" "$1"' >"$scratch/ended"
seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
ok=$(grep -c '^ok ' "$scratch/ended" || true)
hung=$(grep -c '^hung ' "$scratch/ended" || true)
failed=$(grep -c '^failed ' "$scratch/ended" || true)
echo "$count recordings, $jobs at a time, in $seconds s: $ok ended, $hung hung, $failed failed"
grep -v "^ok " "$scratch/ended" | sort | uniq -c || true
[ "$ok" -eq "$count" ]
