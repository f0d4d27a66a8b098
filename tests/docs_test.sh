#!/usr/bin/env bash
# Checks that what the documentation shows is what the project does.
#
#   docs_test.sh check DOC [GOLDEN...]
#       Every block that follows a line "<!-- checked against FILE -->" is
#       compared with FILE, a path from the project's top: a code block byte
#       for byte; a mermaid diagram by the labels of its arrows to "out", in
#       order, "(empty line)" standing for an empty line; a table by its Text
#       column, "(empty)" standing for an empty line, and its Line column,
#       which counts from 1. Each GOLDEN must be checked in all three forms.
#   docs_test.sh output DOC NAME PLATFORM COMMAND...
#       COMMAND must exit 0, write nothing to standard error and write the
#       block that follows "<!-- output of NAME -->" (PLATFORM as in
#       program_test.sh).
#   docs_test.sh no-compile DOC NAME COMPILER_ID PATTERN CMAKE BUILD_DIR TARGET
#       Building TARGET must fail with a message that matches PATTERN and,
#       from g++ (COMPILER_ID GNU), that contains every line of the block
#       that follows "<!-- g++ diagnostic of NAME -->".
set -u
source "$(dirname "$0")/common.sh"

mode=$1 doc=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL $doc: $*" >&2
    exit 1
}

# Prints the code block (without its fences) or the table that starts on
# the line after line LINE; fails if none does.
block_after_line() { # LINE
    awk -v start="$(($1 + 1))" '
        NR < start { next }
        NR == start {
            if ($0 ~ /^```/) { inside = "code"; next }
            if ($0 ~ /^\|/) { inside = "table"; print; next }
            exit
        }
        inside == "code" { if ($0 ~ /^```/) { closed = 1; exit } print; next }
        inside == "table" { if ($0 !~ /^\|/) { closed = 1; exit } print }
        END { exit !(closed || inside == "table") }
    ' "$doc"
}

# Prints the block after the line that is exactly MARKER.
block_after() { # MARKER
    local line
    line=$(grep -nxF -m1 -- "$1" "$doc" | cut -d: -f1)
    [ -n "$line" ] && block_after_line "$line"
}

# The lines that a diagram says are written to standard output.
diagram_lines() {
    sed -n 's/^ *[A-Za-z]*->>out: //p' | sed 's/^(empty line)$//'
}

# The Text column of a table, once its Line column is checked.
table_lines() {
    awk -F'|' '
        NR <= 2 { next }
        {
            number = $2; text = $3
            gsub(/^ +| +$/, "", number); gsub(/^ +| +$/, "", text)
            if (number != NR - 2) { print "table row " NR - 2 " is numbered " number > "/dev/stderr"; exit 1 }
            if (text == "(empty)") text = ""
            else if (text ~ /^`.*`$/) text = substr(text, 2, length(text) - 2)
            print text
        }
    '
}

check() {
    local -A forms=()
    local marker line file kind
    while IFS=: read -r line marker; do
        file=${marker#<!-- checked against }
        file=${file% -->}
        [ -f "$file" ] || fail "line $line: $file does not exist"
        block_after_line "$line" >"$work/block" || fail "line $line: no code block or table follows $marker"
        case $(sed -n "$((line + 1))p" "$doc") in
        '```mermaid')
            kind=diagram
            diagram_lines <"$work/block" >"$work/shown"
            ;;
        '|'*)
            kind=table
            table_lines <"$work/block" >"$work/shown" || fail "line $line: the table's lines are not numbered 1, 2, ..."
            ;;
        *)
            kind="code block"
            cp "$work/block" "$work/shown"
            ;;
        esac
        cmp -s "$file" "$work/shown" || fail "the $kind at line $line differs from $file:
$(show_difference "$file" "$file" "$work/shown" "$doc, the $kind at line $line")
Bring the out-of-date one up to date: $file is what the tests hold the program to."
        forms[$file:$kind]=1
    done < <(grep -n '^<!-- checked against .* -->$' "$doc")
    for file in "$@"; do
        for kind in "code block" diagram table; do
            [ -n "${forms[$file:$kind]:-}" ] || fail "shows no $kind checked against $file"
        done
    done
}

output() { # NAME PLATFORM COMMAND...
    local name=$1 platform=$2
    shift 2
    block_after "<!-- output of $name -->" >"$work/block" || fail "shows no output of $name"
    platform_text "$platform" "$work/block" >"$work/expected"
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    [ "$status" -eq 0 ] || fail "$name exited with status $status: $(cat "$work/stderr")"
    [ -s "$work/stderr" ] && fail "$name wrote to standard error: $(cat "$work/stderr")"
    cmp -s "$work/expected" "$work/stdout" || fail "$name does not print the output shown:
$(show_difference "$work/expected" "$doc, the output of $name" "$work/stdout" "standard output of $name")"
}

no_compile() { # NAME COMPILER_ID PATTERN CMAKE BUILD_DIR TARGET
    local name=$1 compiler=$2 pattern=$3 cmake=$4 build=$5 target=$6
    block_after "<!-- g++ diagnostic of $name -->" >"$work/shown" || fail "shows no g++ diagnostic of $name"
    # In the C locale compilers quote with plain apostrophes, as the page does.
    if LC_ALL=C "$cmake" --build "$build" --target "$target" >"$work/build" 2>&1; then
        fail "$name compiles, but the page says it does not"
    fi
    grep -Eq -- "$pattern" "$work/build" || fail "$name fails to compile, but not with a message matching '$pattern':
$(cat "$work/build")"
    if [ "$compiler" = GNU ]; then
        while IFS= read -r line; do
            grep -Fq -- "$line" "$work/build" || fail "g++ does not say, of $name, what the page shows:
  $line
It says:
$(cat "$work/build")"
        done <"$work/shown"
    fi
}

case $mode in
check) check "$@" ;;
output) output "$@" ;;
no-compile) no_compile "$@" ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
