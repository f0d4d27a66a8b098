#!/usr/bin/env bash
# How long watch mode takes from a save to the new verdict, for each
# exercise (or those named): in a scratch copy, it starts `exercises/run
# watch`, saves the solution's files over the starting code and times until
# the exercise shows as done. Not a test: the
# figures depend on the machine and on what else runs on it.
#
#   exercises/tests/watch_latency.sh [ROUNDS [NN...]]    EXERCISES_WATCH=poll to poll
set -uo pipefail

rounds=${1:-3}
[ $# -gt 0 ] && shift
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/exercises/tests/scratch.sh"

fail() {
    echo "watch_latency.sh: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap '[ -n "${watcher:-}" ] && kill -INT "$watcher" 2>/dev/null; rm -rf "$scratch"' EXIT
copy_exercises "$source_dir" "$scratch"
cd "$scratch" || exit 1

now() {
    date +%s.%N
}

echo "exercise  round  seconds from save to verdict"
for folder in $(exercises/support/manifest exercise folder); do
    number=$((10#${folder:0:2}))
    if [ $# -gt 0 ] && [[ " $* " != *" ${folder:0:2} "* ]]; then
        continue
    fi
    for earlier in exercises/solutions/*/; do
        earlier=$(basename "$earlier")
        [ "${earlier:0:2}" \< "${folder:0:2}" ] && solve "$earlier"
    done
    for round in $(seq "$rounds"); do
        cp "$source_dir/exercises/$folder"/* "exercises/$folder/"
        set -m
        exercises/run watch >watch.log 2>&1 </dev/null &
        watcher=$!
        set +m
        wait_for watch.log "Watching exercises/$folder/"
        sleep 0.5
        start=$(now)
        solve "$folder"
        wait_for watch.log "[done] $number."
        end=$(now)
        kill -INT "$watcher" 2>/dev/null # after the last exercise, watch ends itself
        wait "$watcher"
        watcher=""
        printf '%-9s %5d  %.2f\n' "$number" "$round" "$(awk "BEGIN { print $end - $start }")"
    done
done
