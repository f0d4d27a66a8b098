#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that both programs are in
# its bin directory and print their transcripts.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -u

cmake=$1 build=$2 source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install did not succeed"
for program in salarydemo bannerdemo; do
    installed=$prefix/bin/$program
    [ -x "$installed" ] || fail "$installed is missing or not executable"
    "$installed" | cmp -s - "$source/$program/$program.golden" \
        || fail "$installed does not print its transcript"
done
