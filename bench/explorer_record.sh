#!/usr/bin/env bash
# Measures the explorer's recorder through explorer/show, which compiles a
# program, records it under gdb and writes its page, against its budgets:
#   - a 40-line program of two classes: 2 s;
#   - the loop of explorer/test/programs/loop.cpp to its 5,000-step limit: 6 s;
#   - both shipped programs together: 3 s;
#   - a recursion 200 calls deep: its trace at most 2.2 times that of one
#     100 deep (the trace holds what changed, not every step's whole stack);
#   - the recorder alone on the loop, at most 1.5 times a bare gdb script
#     that stops at the same lines and reads nothing (bench/explorer_floor.py),
#     the two timed by turns in the same minutes, and where a step of the
#     recorder's goes, part by part (bench/explorer_phases.py);
#   - a list of 1000 nodes built, walked and freed, and a std::list of 1000
#     objects of a class: at most 12 times the time and the trace's bytes of
#     100 (explorer/test/programs/list_of_nodes.cpp, std_list.cpp).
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
# The recorder alone, under gdb, on a program built as explorer/show builds
# it: RECORD SOURCE NAME [FLAG...] writes $scratch/NAME.json and its binary.
{ read -r -a flags; read -r -a _; } < <(cmake -P "$root/explorer/flags.cmake")
source "$root/explorer/json.sh"
built() { # SOURCE NAME [FLAG...]
    local source=$1 name=$2
    shift 2
    g++ -std=c++17 "${flags[@]}" "$@" -o "$scratch/$name" "$source"
    json_object program "$(json_string "$name")" roots "$(json_array "$(json_string "$(dirname "$source")")")" \
        base "$(json_string "$(dirname "$source")")" out "$(json_string "$scratch/$name.json")" \
        limits "{}" >"$scratch/$name.config"
}
record() { gdb -batch -nx -x "$root/explorer/record.py" -ex "python record('$scratch/$1.config')" "$scratch/$1" </dev/null &>/dev/null; }
# The floor's stops: the loop's steps, by which its time is divided below.
floor_stops=5000
floor() { gdb -batch -nx -x "$root/bench/explorer_floor.py" -ex "python floor($floor_stops)" "$scratch/$1" </dev/null &>/dev/null; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

built "$programs/loop.cpp" loop
recorder_times=() floor_times=()
for _ in $(seq "$runs"); do
    recorder_times+=("$(seconds record loop)")
    floor_times+=("$(seconds floor loop)")
done
r=$(median "${recorder_times[@]}") f=$(median "${floor_times[@]}")
ratio=$(awk -v r="$r" -v f="$f" 'BEGIN { printf "%.2f", r / f }')
printf 'the recorder alone on the loop: %s s, median %s s; the floor: %s s, median %s s; %s times, budget 1.5%s\n' \
    "${recorder_times[*]}" "$r" "${floor_times[*]}" "$f" "$ratio" \
    "$(awk -v x="$ratio" 'BEGIN { if (x > 1.5) print " (over budget)" }')"
results+=("\"floor\": {\"recorder\": [$(IFS=,; echo "${recorder_times[*]}")], \"floor\": [$(IFS=,; echo "${floor_times[*]}")], \"recorder median\": $r, \"floor median\": $f, \"ratio\": $ratio, \"budget\": 1.5}")
# Where a step of the loop goes, part by part (bench/explorer_phases.py), beside the floor's time a stop.
gdb -batch -nx -x "$root/bench/explorer_phases.py" -ex "python phases('$scratch/loop.config', '$scratch/phases.json')" \
    "$scratch/loop" </dev/null &>/dev/null
phases=$(cat "$scratch/phases.json")
floor_stop=$(awk -v f="$f" -v n="$floor_stops" 'BEGIN { printf "%.1f", 1e6 * f / n }')
printf 'a step of the loop, in microseconds: %s; the floor, start and all, %s a stop\n' "$phases" "$floor_stop"
results+=("\"phases\": $phases" "\"floor stop\": $floor_stop")

# A linked structure of 100 and of 1000 nodes: the median time of each and
# its trace's bytes, and how many times the small one's the large one's are.
nodes() { # KEY SOURCE
    local key=$1 source=$2 n times t bytes=()
    local -A median_of
    for n in 100 1000; do
        built "$source" "$key$n" -DNODES=$n
        times=()
        for _ in $(seq "$runs"); do times+=("$(seconds record "$key$n")"); done
        median_of[$n]=$(median "${times[@]}")
        bytes+=("$(wc -c <"$scratch/$key$n.json")")
    done
    local time_ratio bytes_ratio
    time_ratio=$(awk -v a="${median_of[100]}" -v b="${median_of[1000]}" 'BEGIN { printf "%.1f", b / a }')
    bytes_ratio=$(awk -v a="${bytes[0]}" -v b="${bytes[1]}" 'BEGIN { printf "%.1f", b / a }')
    printf '%s: 100 nodes %s s, %d bytes; 1000 nodes %s s, %d bytes: %s times the time, %s times the bytes, budget 12%s\n' \
        "$(basename "$source")" "${median_of[100]}" "${bytes[0]}" "${median_of[1000]}" "${bytes[1]}" "$time_ratio" "$bytes_ratio" \
        "$(awk -v t="$time_ratio" -v b="$bytes_ratio" 'BEGIN { if (t > 12 || b > 12) print " (over budget)" }')"
    results+=("\"$key\": {\"100\": {\"median\": ${median_of[100]}, \"bytes\": ${bytes[0]}}, \"1000\": {\"median\": ${median_of[1000]}, \"bytes\": ${bytes[1]}}, \"time ratio\": $time_ratio, \"bytes ratio\": $bytes_ratio, \"budget\": 12}")
}
nodes list "$programs/list_of_nodes.cpp"
nodes std_list "$programs/std_list.cpp"

results+=("\"two_classes lines\": $(wc -l <"$programs/two_classes.cpp")" "\"runs\": $runs" "\"load average\": [$(cut -d' ' -f1-3 /proc/loadavg | sed 's/ /, /g')]" "\"cores\": $(nproc)")
mkdir -p "$root/bench/results"
{
    echo "{"
    for i in "${!results[@]}"; do
        printf '  %s%s\n' "${results[$i]}" "$([ "$i" -lt $((${#results[@]} - 1)) ] && echo ,)"
    done
    echo "}"
} >"$root/bench/results/explorer_record.json"
