#!/usr/bin/env bash
# Measures the explorer's recorder through explorer/show, which compiles a
# program, records it under gdb and writes its page, against its budgets:
#   - a 40-line program of two classes: 2 s;
#   - the loop of explorer/test/programs/loop.cpp to its 5,000-step limit: 6 s;
#   - both shipped programs together: 3 s;
#   - a recursion 200 calls deep: its trace at most 2.2 times that of one
#     100 deep (the trace holds what changed, not every step's whole stack).
# Times are the median of RUNS runs (3):
#   bench/explorer_record.sh [RUNS]
# It writes what it measured to bench/results/explorer_record.json, from
# which docs/generate.py writes the figures of bench/README.md.
# A benchmark, not a test: it says how long, how large, and which budget is missed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The seconds, to the hundredth, that the command takes.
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
# Each measure as a line of JSON, "KEY": VALUE.
results=()
# The median of the runs, against the budget.
report() {
    local key=$1 what=$2 budget=$3
    shift 3
    local median
    median=$(printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    printf '%s: %s s, median %s s, budget %s s%s\n' "$what" "$*" "$median" "$budget" \
        "$(awk -v m="$median" -v b="$budget" 'BEGIN { if (m > b) print " (over budget)" }')"
    results+=("\"$key\": {\"times\": [$(IFS=,; echo "$*")], \"median\": $median, \"budget\": $budget}")
}
timed() { # KEY WHAT BUDGET COMMAND...
    local key=$1 what=$2 budget=$3 times=()
    shift 3
    for _ in $(seq "$runs"); do times+=("$(seconds "$@")"); done
    report "$key" "$what" "$budget" "${times[@]}"
}

programs=$root/explorer/test/programs
timed two_classes "two_classes.cpp ($(wc -l <"$programs/two_classes.cpp") lines, two classes)" 2 \
    show "$programs/two_classes.cpp"
timed loop "loop.cpp, 5,000 steps" 6 show "$programs/loop.cpp"
timed shipped "salarydemo and bannerdemo together" 3 shipped

# A recursion DEPTH calls deep, each call a few steps; its trace's bytes, as
# the page holds it.
recursion() {
    local depth=$1 dir=$scratch/depth$1
    mkdir -p "$dir"
    cat >"$dir/recursion.cpp" <<EOF
// Counts down by calling itself $depth deep.
#include <iostream>

int down(int n)
{
    if (n == 0) {
        return 0;
    }
    return 1 + down(n - 1);
}

int main()
{
    std::cout << down($depth) << std::endl;
}
EOF
    "$root/explorer/show" --out "$dir" "$dir/recursion.cpp" >/dev/null
    awk '/id="explorer-trace">$/ { inside = 1; next } inside && /^<\/script>/ { inside = 0 } inside' \
        "$dir/recursion.html" | wc -c
}
small=$(recursion 100) large=$(recursion 200)
awk -v s="$small" -v l="$large" 'BEGIN {
    printf "recursion 200 deep: its trace %d bytes, %.2f times the %d of 100 deep, budget 2.2%s\n",
        l, l / s, s, (l / s > 2.2 ? " (over budget)" : "")
}'
results+=("\"recursion\": {\"100\": $small, \"200\": $large, \"ratio\": $(awk -v s="$small" -v l="$large" 'BEGIN { printf "%.2f", l / s }'), \"budget\": 2.2}")
results+=("\"two_classes lines\": $(wc -l <"$programs/two_classes.cpp")" "\"runs\": $runs" "\"load average\": [$(cut -d' ' -f1-3 /proc/loadavg | sed 's/ /, /g')]" "\"cores\": $(nproc)")
mkdir -p "$root/bench/results"
{
    echo "{"
    for i in "${!results[@]}"; do
        printf '  %s%s\n' "${results[$i]}" "$([ "$i" -lt $((${#results[@]} - 1)) ] && echo ,)"
    done
    echo "}"
} >"$root/bench/results/explorer_record.json"
