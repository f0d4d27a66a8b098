#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that both programs are in
# its bin directory and print their transcripts.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -u

cmake=$1 build=$2 source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || {
    echo "FAIL: cmake --install did not succeed" >&2
    exit 1
}
for program in salarydemo bannerdemo; do
    installed=$prefix/bin/$program
    [ -x "$installed" ] || {
        echo "FAIL: $installed is missing or not executable" >&2
        exit 1
    }
    "$installed" | cmp -s - "$source/$program/$program.golden" || {
        echo "FAIL: $installed does not print its transcript" >&2
        exit 1
    }
done
