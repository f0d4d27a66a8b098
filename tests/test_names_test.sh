#!/usr/bin/env bash
# Checks that each line ctest prints for a test of BUILD_DIR fits an
# 80-column terminal, as in
#   " 9/64 Test  #9: NAME ....   Passed    0.01 sec"
# whose width is three times the digits of the test count, plus the
# longest name, plus 35.
#
#   test_names_test.sh CTEST BUILD_DIR
set -u
ctest=$1 build=$2

# Listed from a copy of the build's test files: ctest rewrites the log of
# its last run, Testing/Temporary/LastTest.log, even to list them, and the
# build's is the log of the run this test is part of.
copy=$(mktemp -d) || exit 1
trap 'rm -rf "$copy"' EXIT
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$copy" \;) || exit 1
names=$("$ctest" --test-dir "$copy" -N | sed -n 's/^ *Test *#[0-9]*: //p')
count=$(grep -c . <<<"$names")
digits=${#count}
longest=$(awk '{ if (length($0) > length(l)) l = $0 } END { print l }' <<<"$names")
width=$((3 * digits + ${#longest} + 35))
if [ "$width" -gt 80 ]; then
    echo "FAIL ctest.names: with $count tests, ctest prints lines of $width columns for" >&2
    echo "  $longest" >&2
    echo "(${#longest} characters); names of up to $((45 - 3 * digits)) fit 80 columns. Shorten the" >&2
    echo "test's name where it is made: its add_test call, or its suite, test and case names." >&2
    exit 1
fi
