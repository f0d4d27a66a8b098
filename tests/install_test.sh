#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that both programs are in
# its bin directory, print their transcripts and exit with status 0.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR PLATFORM SUFFIX [EMULATOR...]
#   install_test.sh --demo CMAKE CXX SOURCE_DIR
#
# The first installs BUILD_DIR: PLATFORM is unix or windows, SUFFIX the
# programs' file name ending (.exe on Windows); EMULATOR, if given, runs
# them. The second first builds the demo preset with the compiler CXX, tests
# off, as the demo command does, into a scratch folder in place of
# build/demo, and installs that as the README says.
set -u
source "$(dirname "$0")/common.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
    echo "FAIL install: $*" >&2
    exit 1
}

# Runs the command, its output kept in the scratch log and shown if it fails.
step() { # COMMAND...
    "$@" >"$scratch/log" 2>&1 || fail "$* did not succeed:"$'\n'"$(cat "$scratch/log")"
}

if [ "$1" = --demo ]; then
    cmake=$2 cxx=$3 source=$4 platform=unix suffix=""
    build=$scratch/demo
    set --
    # The demo preset's own settings, so that what it leaves out (the
    # tests) is left out here too.
    (cd "$source" && step "$cmake" --preset demo -B "$build" -DCMAKE_CXX_COMPILER="$cxx") || exit 1
    step "$cmake" --build "$build" --target run
else
    cmake=$1 build=$2 source=$3 platform=$4 suffix=$5
    shift 5
fi

step "$cmake" --install "$build" --prefix "$prefix"
for program in salarydemo bannerdemo; do
    installed=bin/$program$suffix
    [ -x "$prefix/$installed" ] || fail "the installed $installed is missing or not executable"
    "$@" "$prefix/$installed" >"$scratch/stdout"
    status=$?
    golden=$source/$program/$program.golden
    platform_text "$platform" "$golden" >"$scratch/expected"
    cmp -s "$scratch/expected" "$scratch/stdout" || fail "the installed $installed (exit status $status) printed another transcript:
$(show_difference "$scratch/expected" "$golden" "$scratch/stdout" "standard output of the installed $installed")"
    [ "$status" -eq 0 ] || fail "the installed $installed printed its transcript but exited with status $status"
done
