#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that both programs are in
# its bin directory, print their transcripts and exit with status 0.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR PLATFORM SUFFIX [EMULATOR...]
#
# PLATFORM is unix or windows, SUFFIX the programs' file name ending (.exe on
# Windows); EMULATOR, if given, runs them.
set -u
source "$(dirname "$0")/common.sh"

cmake=$1 build=$2 source=$3 platform=$4 suffix=$5
shift 5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL install: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 \
    || fail "cmake --install $build did not succeed:
$(cat "$prefix/install.log")"
for program in salarydemo bannerdemo; do
    installed=bin/$program$suffix
    [ -x "$prefix/$installed" ] || fail "the installed $installed is missing or not executable"
    "$@" "$prefix/$installed" >"$prefix/stdout"
    status=$?
    golden=$source/$program/$program.golden
    platform_text "$platform" "$golden" >"$prefix/expected"
    cmp -s "$prefix/expected" "$prefix/stdout" || fail "the installed $installed (exit status $status) printed another transcript:
$(show_difference "$prefix/expected" "$golden" "$prefix/stdout" "standard output of the installed $installed")"
    [ "$status" -eq 0 ] || fail "the installed $installed printed its transcript but exited with status $status"
done
