#!/usr/bin/env bash
# Times a whole CI run on two busy cores: a fresh clone of this checkout's
# committed state runs `bash .ci/run` pinned by taskset to two cores, beside
# two busy loops pinned to the same two, and each step's time, the whole
# run's and the disk its builds leave are written to
# bench/results/ci_run.json, from which docs/generate.py writes the
# README's figures.
#
#   bench/ci_run.sh [CORES]     CORES: the two cores to pin to (0,1)
#
# It needs what .ci/run needs, and taskset (Debian's util-linux).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cores=${1:-0,1}
command -v taskset >/dev/null || {
    echo "ci_run.sh: taskset is needed (Debian: apt-get install util-linux)" >&2
    exit 1
}
scratch=$(mktemp -d)
loops=()
finish() {
    local pid
    for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT

git clone --quiet "$root" "$scratch/clone"
for _ in 1 2; do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    loops+=($!)
done
status=0
(cd "$scratch/clone" && taskset -c "$cores" bash .ci/run) >"$scratch/run.log" 2>&1 || status=$?
tail -n 30 "$scratch/run.log"
[ "$status" -eq 0 ] || {
    echo "ci_run.sh: .ci/run failed (status $status); nothing written" >&2
    exit 1
}

# The table .ci/run ends with: PRESET passed SECONDS s, a line each.
steps=$(awk '$2 == "passed" && $4 == "s" { printf "%s\"%s\": %d", (n++ ? ", " : ""), $1, $3 }' "$scratch/run.log")
total=$(sed -n 's/^All [0-9]* steps passed in \([0-9]*\) s,.*/\1/p' "$scratch/run.log")
# Disk in MB (10^6 bytes), as du counts it.
mb() { du -sb "$@" 2>/dev/null | awk '{ s += $1 } END { printf "%d", s / 1000000 + 0.5 }'; }
clone=$scratch/clone
trees=$(for tree in "$clone"/build/*/; do
    name=$(basename "$tree")
    printf '"%s": %s\n' "$name" "$(mb "$tree")"
done | paste -sd, -)
mkdir -p "$root/bench/results"
cat >"$root/bench/results/ci_run.json" <<EOF
{
  "cores": "$cores",
  "commit": "$(git -C "$clone" rev-parse --short HEAD)",
  "total seconds": $total,
  "step seconds": {$steps},
  "build MB": $(mb "$clone/build"),
  "wine prefix MB": $(mb "$clone/build/windows/wine"),
  "tree MB": {$trees},
  "node_modules MB": $(mb "$clone/explorer/node_modules")
}
EOF
cat "$root/bench/results/ci_run.json"
