#!/usr/bin/env bash
# The long tests' progress (test/progress.js), from a small node:test file
# that ctest runs: on ctest's terminal, a line rewritten as the tests go;
# down a pipe, whole lines; into a file, nothing but ctest's own lines.
#   progress_test.sh NODE SOURCE_DIR
# Exit status 77 means this machine has no script(1) to give ctest a terminal.
set -uo pipefail
node=$1 root=$2
command -v script >/dev/null || { echo "script is not installed (Debian: bsdutils)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cat >"$scratch/waits_test.js" <<'EOF'
const { test } = require("node:test");
for (const name of ["first", "second", "third"]) {
  test(name, () => new Promise((done) => setTimeout(done, 1500)));
}
EOF
cat >"$scratch/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(progress NONE)
enable_testing()
add_test(NAME waits COMMAND "$node" --test-reporter=tap --test-reporter-destination=stdout
         --test-reporter=$root/explorer/test/progress.js --test-reporter-destination=stderr
         "$scratch/waits_test.js")
EOF
cmake -S "$scratch" -B "$scratch/build" >/dev/null || fail "configuring the scratch project failed"
cd "$scratch/build" || exit 1

# On a terminal: as each test begins, the line, from its start, cleared to
# its end.
script -qfec "ctest --progress" "$scratch/terminal.log" >/dev/null </dev/null \
    || fail "ctest failed on a terminal:"$'\n'"$(cat "$scratch/terminal.log")"
said=$(tr '\r' '\n' <"$scratch/terminal.log")
for line in "0 of 3 tests done after [0-9]+ s; now: first" "1 of 3 tests done after [0-9]+ s; now: second" \
    "2 of 3 tests done after [0-9]+ s; now: third"; do
    grep -qE -- "^waits_test\.js: $line"$'\e\\[K$' <<<"$said" \
        || fail "on ctest's terminal, expected a progress line 'waits_test.js: $line' (from" \
            "progress_test.sh); ctest's terminal showed:"$'\n'"$said"
done

# Down a pipe: whole lines, as often as asked.
piped=$(EXPLORER_PROGRESS_EVERY=1 ctest 2>&1) || fail "ctest failed:"$'\n'"$piped"
grep -qE '^waits_test\.js: [0-3] of 3 tests done after [0-9]+ s' <<<"$piped" \
    || fail "down a pipe, expected lines 'waits_test.js: N of 3 tests done after S s' (from" \
        "progress_test.sh) every second; ctest wrote:"$'\n'"$piped"

# Into a file: ctest's lines alone, the test's report kept in its log.
EXPLORER_PROGRESS_EVERY=1 ctest >"$scratch/file.log" 2>&1 || fail "ctest failed:"$'\n'"$(cat "$scratch/file.log")"
grep -q "tests done" "$scratch/file.log" \
    && fail "the progress was written into the file ctest writes to:"$'\n'"$(cat "$scratch/file.log")"
grep -q "100% tests passed" "$scratch/file.log" \
    || fail "ctest's own lines are missing from its file:"$'\n'"$(cat "$scratch/file.log")"
grep -q "^ok 3 - third" Testing/Temporary/LastTest.log \
    || fail "the test's own report is missing from ctest's log:"$'\n'"$(cat Testing/Temporary/LastTest.log)"
echo "progress shown on ctest's terminal and down a pipe, and nothing of it in a file"
