#!/usr/bin/env bash
# Configures the project afresh with no installed GoogleTest looked for and
# no sources of it either, and checks that configuring stops and says what
# to do, rather than failing later or building without tests.
#
#   googletest_test.sh CMAKE SOURCE_DIR GENERATOR CXX_COMPILER
set -u
cmake=$1 source=$2 generator=$3 compiler=$4
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

fail() {
    echo "FAIL googletest: $*" >&2
    exit 1
}

"$cmake" -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DDEMO_GTEST_SOURCE_DIR="$build/no-such-dir" \
    >"$build/log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "configuring without GoogleTest succeeded; it should stop. Its output:
$(cat "$build/log")"
# The message as CMake wraps it, joined into one line again.
message=$(sed -n '/^CMake Error/,/^$/p' "$build/log" | tr -s ' \n' ' ')
for expected in "The tests need GoogleTest" "apt-get install libgtest-dev" "-DBUILD_TESTING=OFF"; do
    [[ $message == *"$expected"* ]] || fail "configuring stopped, but its message does not say '$expected':
$(cat "$build/log")
The message is in cmake/DemoGoogleTest.cmake."
done
