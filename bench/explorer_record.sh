#!/usr/bin/env bash
# Times explorer/show, which compiles a program, records it under gdb and
# writes its page, on a 40-line program of two classes (budget: 2 s) and
# on both shipped programs (budget: 3 s together), RUNS times each (3):
#   bench/explorer_record.sh [RUNS]
# A benchmark, not a test: it says how long, and which budget is missed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The seconds, to the millisecond, that the command takes.
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'
}
show() { "$root/explorer/show" --out "$scratch" "$@"; }
shipped() {
    show "$root/salarydemo/main.cpp" "$root/salarydemo/employee.cpp"
    show "$root/bannerdemo/main.cpp" "$root/bannerdemo/banner.cpp"
}
# The median of the runs, against the budget.
report() {
    local what=$1 budget=$2
    shift 2
    local median
    median=$(printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    printf '%s: %s s, median %s s, budget %s s%s\n' "$what" "$*" "$median" "$budget" \
        "$(awk -v m="$median" -v b="$budget" 'BEGIN { if (m > b) print " (over budget)" }')"
}

program=$root/explorer/test/programs/two_classes.cpp
times=()
for _ in $(seq "$runs"); do times+=("$(seconds show "$program")"); done
report "two_classes.cpp ($(wc -l <"$program") lines, two classes)" 2 "${times[@]}"
times=()
for _ in $(seq "$runs"); do times+=("$(seconds shipped)"); done
report "salarydemo and bannerdemo together" 3 "${times[@]}"
