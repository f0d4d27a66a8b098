#!/usr/bin/env bash
# Measures one whole run of each program, in the default (shared) build and
# in the static one, against a C program that makes salarydemo's ten writes,
# also linked both ways: instructions executed (valgrind's callgrind, the
# same from run to run in the same environment) and peak resident memory
# (GNU time).
#
#   bench/measure.sh        from anywhere; builds into build/bench/
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in valgrind /usr/bin/time cc cmake; do
    command -v "$tool" >/dev/null || {
        echo "measure.sh: $tool is needed (Debian: apt-get install valgrind time gcc cmake)" >&2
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

row() {
    printf '%-12s %-7s %14s %10s\n' "$1" "$2" "$(instructions "$3")" "$(peak_kib "$3")"
}

printf '%-12s %-7s %14s %10s\n' program build instructions "peak KiB"
for build in shared static; do
    row ten_writes "$build" "$out/$build/ten_writes"
done
for program in salarydemo bannerdemo; do
    for build in shared static; do
        row "$program" "$build" "$out/$build/$program/$program"
    done
done
