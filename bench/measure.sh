#!/usr/bin/env bash
# Measures one whole run of each program, in the default (shared) build and
# in the static one, against a C program that makes salarydemo's ten writes,
# also linked both ways: instructions executed (valgrind's callgrind, the
# same from run to run in the same environment) and peak resident memory
# (GNU time), each RUNS times (3); and, of the static salarydemo, what
# std::ios_base::Init costs and the text segment beside the C program's.
#
#   bench/measure.sh [RUNS]     from anywhere; builds into build/bench/
#
# It prints the first run's table and writes all it measured to
# bench/results/measure.json, from which docs/generate.py writes the
# figures of bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}

for tool in valgrind callgrind_annotate /usr/bin/time cc cmake size; do
    command -v "$tool" >/dev/null || {
        echo "measure.sh: $tool is needed (Debian: apt-get install valgrind time gcc cmake binutils)" >&2
        exit 1
    }
done

out=build/bench
for build in shared static; do
    static=OFF
    [ "$build" = static ] && static=ON
    cmake -S . -B "$out/$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DDEMO_STATIC=$static >/dev/null
    cmake --build "$out/$build" >/dev/null
done
cc -O2 -o "$out/shared/ten_writes" bench/ten_writes.c
cc -O2 -static -o "$out/static/ten_writes" bench/ten_writes.c

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null \
        | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

peak_kib() {
    /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null
}

# The instructions spent in std::ios_base::Init::Init, callees included.
stream_setup() {
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$1" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$out/callgrind.out" \
        | sed -n 's/^ *\([0-9,]*\) .*std::ios_base::Init::Init().*/\1/p' | head -n 1 | tr -d ,
}

text_bytes() {
    size "$1" | awk 'NR == 2 { print $1 }'
}

# RUNS figures as a JSON list.
list() { local IFS=,; echo "[$*]"; }
# The most that figures of one program and build moved between runs.
spread=(0 0 0) # instructions, peak KiB of the shared builds, of the static ones
widen() { # INDEX FIGURE...
    local index=$1
    shift
    local moved
    moved=$(printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd' ' | awk '{ print $2 - $1 }')
    [ "$moved" -gt "${spread[$index]}" ] && spread[$index]=$moved
    return 0
}

table=$(printf '%-12s %-7s %14s %10s' program build instructions "peak KiB")
counts=() peaks=()
for program in ten_writes salarydemo bannerdemo; do
    for build in shared static; do
        binary=$out/$build/$program
        [ "$program" = ten_writes ] || binary=$out/$build/$program/$program
        said=() kib=()
        for _ in $(seq "$runs"); do
            said+=("$(instructions "$binary")")
            kib+=("$(peak_kib "$binary")")
        done
        table+=$'\n'$(printf '%-12s %-7s %14s %10s' "$program" "$build" "${said[0]}" "${kib[0]}")
        widen 0 "${said[@]}"
        if [ "$build" = shared ]; then widen 1 "${kib[@]}"; else widen 2 "${kib[@]}"; fi
        counts+=("\"$program $build\": $(list "${said[@]}")")
        peaks+=("\"$program $build\": $(list "${kib[@]}")")
    done
done
echo "$table"

# Where it was measured, as the README names it.
. /etc/os-release
glibc=$(ldd --version | sed -n '1s/.* \([0-9.]*\)$/\1/p')
machine="${NAME%% *} $VERSION_ID ($(uname -m), g++ $(c++ -dumpversion), glibc $glibc)"
{
    echo "{"
    echo "  \"machine\": \"$machine\","
    echo "  \"runs\": $runs,"
    printf '  "table": "%s",\n' "${table//$'\n'/\\n}"
    echo "  \"instructions\": {$(IFS=,; echo "${counts[*]}")},"
    echo "  \"peak KiB\": {$(IFS=,; echo "${peaks[*]}")},"
    echo "  \"moved\": {\"instructions\": ${spread[0]}, \"peak KiB shared\": ${spread[1]}, \"peak KiB static\": ${spread[2]}},"
    echo "  \"std::ios_base::Init\": $(stream_setup "$out/static/salarydemo/salarydemo"),"
    echo "  \"text bytes\": {\"salarydemo static\": $(text_bytes "$out/static/salarydemo/salarydemo"),"
    echo "                 \"ten_writes static\": $(text_bytes "$out/static/ten_writes")}"
    echo "}"
} >bench/results/measure.json
