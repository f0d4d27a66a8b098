#!/usr/bin/env bash
# Runs a demo program in one way and checks what it writes and how it ends.
#
#   program_test.sh PLATFORM GOLDEN CASE COMMAND...
#
# PLATFORM is unix or windows; COMMAND runs the program (on another platform,
# through an emulator). A case either expects the whole transcript (GOLDEN,
# byte for byte, with the platform's line ends), an empty standard error and
# status 0, or makes writing standard output fail and expects the one-line
# report on standard error and status 1.
# Exits 0 when the program behaved, 1 when it did not, 77 when the case
# cannot run on this machine (1 instead when the environment variable CI is
# set and a tool is missing or cannot run). The memcheck case runs the
# program under valgrind and expects, besides its transcript, no memory error
# and no leak. Which cases apply to a platform, cmake/DemoProgramTests.cmake
# decides: reader-leaves and memcheck are not run for Windows. It also sets
# STRACE_PACKAGE and VALGRIND_PACKAGE, the Debian packages to name where
# strace or valgrind is missing.
set -u
source "$(dirname "$0")/common.sh"

platform=$1 golden=$2 case=$3
shift 3
program=${!#}
command_line="$*"
name=$(basename "$program" .exe)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/stdout err=$work/stderr

fail() {
    echo "FAIL $name $case: $*" >&2
    exit 1
}


# Opens descriptor 9 as the write end of a pipe whose reader has already gone.
open_pipe_without_reader() {
    exec 9> >(exit 0)
    wait $!
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1 (stderr: $(cat "$err"))"
}

# Expects standard output to be the first LINES lines of the transcript
# (all of them when LINES is not given).
expect_stdout() { # [LINES]
    platform_text "$platform" "$golden" | head -n "${1:--0}" >"$work/expected"
    cmp -s "$work/expected" "$out" && return
    local what="the transcript"
    [ $# -gt 0 ] && what="the first $1 lines of the transcript"
    local update="$command_line >$golden"
    [ "$platform" = windows ] && update="$command_line | tr -d '\r' >$golden"
    fail "standard output is not $what:
$(show_difference "$work/expected" "$golden" "$out" "standard output of $name")
If the program's output changed on purpose, update the golden file with
  $update
and the README's copy of the transcript, which another test compares with it."
}

expect_stderr() {
    platform_text "$platform" <(printf '%s\n' "$1") | cmp -s - "$err" || fail "standard error is '$(cat "$err")', expected '$1'"
}

expect_no_stderr() {
    [ -s "$err" ] && fail "standard error is not empty: $(cat "$err")"
    return 0
}

expect_transcript() {
    expect_status 0
    expect_stdout
    expect_no_stderr
}

# The failed run's answer: status 1 and the one line naming REASON.
expect_write_error() {
    expect_status 1
    expect_stderr "$(write_error_line "$name" "$1")"
}

case $case in
transcript)
    "$@" >"$out" 2>"$err"
    status=$?
    expect_transcript
    ;;
with-arguments)
    "$@" --help -x "two words" - >"$out" 2>"$err"
    status=$?
    expect_transcript
    ;;
stdin-closed)
    "$@" <&- >"$out" 2>"$err"
    status=$?
    expect_transcript
    ;;
dev-full)
    "$@" >/dev/full 2>"$err"
    status=$?
    expect_write_error "$disk_full_reason"
    ;;
stdout-closed)
    "$@" >&- 2>"$err"
    status=$?
    expect_write_error "Bad file descriptor"
    ;;
broken-pipe)
    # With SIGPIPE ignored, a pipe nobody reads is one more failed write.
    open_pipe_without_reader
    env --ignore-signal=PIPE "$@" >&9 2>"$err"
    status=$?
    if [ "$platform" = windows ]; then
        # What the C runtime says under wine, where the windows preset runs it.
        expect_write_error "Invalid argument"
    else
        expect_write_error "Broken pipe"
    fi
    ;;
reader-leaves)
    # By default a reader that leaves ends the program quietly, by SIGPIPE.
    open_pipe_without_reader
    env --default-signal=PIPE "$@" >&9 2>"$err"
    status=$?
    expect_status $((128 + 13))
    expect_no_stderr
    ;;
fail-line-*)
    # Each line is one write to standard output, so failing the program's
    # write N to that file (-P: the sanitizers write elsewhere of their own)
    # fails line N; -f follows the processes an emulator starts.
    line=${case#fail-line-}
    command -v strace >/dev/null \
        || cannot_run "strace is not installed (Debian: apt-get install ${STRACE_PACKAGE:?set by cmake/DemoProgramTests.cmake}), so no write can be made to fail"
    strace -o /dev/null true 2>/dev/null \
        || cannot_run "strace cannot trace processes here, so no write can be made to fail"
    # LeakSanitizer cannot run under a tracer; leaks are checked elsewhere.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        strace -f -o /dev/null -P "$out" -e trace=write -e inject=write:error=ENOSPC:when="$line" \
        "$@" >"$out" 2>"$err"
    status=$?
    expect_write_error "$disk_full_reason"
    expect_stdout $((line - 1))
    ;;
memcheck)
    command -v valgrind >/dev/null \
        || cannot_run "valgrind is not installed (Debian: apt-get install ${VALGRIND_PACKAGE:?set by cmake/DemoProgramTests.cmake}), so memory is not checked"
    valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
        --errors-for-leak-kinds=all --log-file="$work/valgrind" "$@" >"$out" 2>"$err"
    status=$?
    # Quiet, valgrind writes only what went wrong: errors it found, or why it
    # could not run the program (a missing library's debug information, say).
    [ -s "$work/valgrind" ] && fail "valgrind ended with status $status and says:
$(cat "$work/valgrind")"
    [ "$status" -eq 99 ] && fail "valgrind ended with status 99, its sign of an error, but wrote no report"
    expect_transcript
    ;;
*)
    echo "unknown case: $case" >&2
    exit 2
    ;;
esac
exit 0
