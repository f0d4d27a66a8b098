#!/usr/bin/env bash
# Checks that what the documentation shows is what the project does.
#
#   docs_test.sh generated CMAKE PART...
#       The files that docs/generate.cmake writes for each PART (notes,
#       readme, questions), written afresh into a scratch directory, are the
#       committed ones. DOC is unused; pass "-".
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
#   docs_test.sh no-compile DOC NAME SHOWN PATTERN CMAKE BUILD_DIR TARGET
#       Building TARGET must fail with a message that matches PATTERN. The
#       page shows "<!-- g++ diagnostic of NAME -->" and "<!-- clang++
#       diagnostic of NAME -->"; where SHOWN names one of the two, the
#       compiler's errors and warnings must be those of its block, in order,
#       no more, and each note the block shows must be among its notes.
#   docs_test.sh by-hand DOC TOP
#       Each line of the block after "<!-- run by the tests -->" is a command
#       that, run in a scratch directory that links TOP's sources, succeeds,
#       or fails if it ends with "# fails, as shown".
#   docs_test.sh snippets DOC DIR NAME...
#       Every C++ block of DOC is the listing of a snippet NAME, and so is
#       every output and diagnostic shown; every NAME is listed, and every
#       DIR/*.cpp is one of the NAMEs.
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

# The lines that a numbered diagram says are written to standard output.
diagram_lines() {
    sed -n 's/^\([0-9]*\)\t *[A-Za-z]*->>out: /\1\t/p' | sed 's/\t(empty line)$/\t/'
}

# The Text column of a numbered table, once its Line column is checked.
table_lines() {
    awk -F'|' '
        NR <= 2 { next }
        {
            split($1, number_and_rest, "\t")
            number = $2; text = $3
            gsub(/^ +| +$/, "", number); gsub(/^ +| +$/, "", text)
            if (number != NR - 2) { print "table row " NR - 2 " is numbered " number > "/dev/stderr"; exit 1 }
            if (text == "(empty)") text = ""
            else if (text ~ /^`.*`$/) text = substr(text, 2, length(text) - 2)
            print number_and_rest[1] "\t" text
        }
    '
}

# Compares EXPECTED with the text of a numbered block NUMBERED; if they
# differ, fails naming the line of DOC where they part, with the difference.
# END_LINE is the line a missing last line would be added before.
compare_shown() { # EXPECTED EXPECTED_LABEL NUMBERED END_LINE WHAT MEND
    local expected=$1 label=$2 numbered=$3 end=$4 what=$5 mend=$6 index line
    cut -f2- "$numbered" >"$work/shown"
    cmp -s "$expected" "$work/shown" && return 0
    index=$(awk 'FILENAME == ARGV[1] { want[++n] = $0; next }
                 FNR > n || want[FNR] != $0 { print FNR; found = 1; exit }
                 END { if (!found) print FNR + 1 }' "$expected" "$work/shown")
    line=$(sed -n "${index}p" "$numbered" | cut -f1)
    fail "line ${line:-$end}: $what differs from $label there:
$(show_difference "$expected" "$label" "$work/shown" "$doc, $what")
$mend"
}

check() {
    local -A forms=()
    local marker line file kind
    while IFS=: read -r line marker; do
        file=${marker#<!-- checked against }
        file=${file% -->}
        [ -f "$file" ] || fail "line $line: $file does not exist"
        numbered_block_after_line "$line" >"$work/block" \
            || fail "line $line: no code block or table follows $marker"
        case $(sed -n "$((line + 1))p" "$doc") in
        '```mermaid')
            kind=diagram
            diagram_lines <"$work/block" >"$work/numbered"
            ;;
        '|'*)
            kind=table
            table_lines <"$work/block" >"$work/numbered" \
                || fail "line $line: the table's lines are not numbered 1, 2, ..."
            ;;
        *)
            kind="code block"
            cp "$work/block" "$work/numbered"
            ;;
        esac
        compare_shown "$file" "$file" "$work/numbered" "$(($(tail -n1 "$work/block" | cut -f1) + 1))" \
            "the $kind at line $line" \
            "Bring the out-of-date one up to date: $file is what the tests hold the program to."
        forms[$file:$kind]=1
    done < <(grep -n '^<!-- checked against .* -->$' "$doc")
    for file in "$@"; do
        for kind in "code block" diagram table; do
            [ -n "${forms[$file:$kind]:-}" ] || fail "shows no $kind checked against $file"
        done
    done
}

output() { # NAME PLATFORM COMMAND...
    local name=$1 platform=$2 marker="<!-- output of $1 -->"
    shift 2
    numbered_block_after "$marker" >"$work/block" || fail "shows no output of $name"
    cut -f2- "$work/block" >"$work/text"
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    [ "$status" -eq 0 ] || fail "$name exited with status $status: $(cat "$work/stderr")"
    [ -s "$work/stderr" ] && fail "$name wrote to standard error: $(cat "$work/stderr")"
    # On Windows the page's lines are compared with CR LF line ends.
    platform_text "$platform" "$work/text" >"$work/expected"
    cmp -s "$work/expected" "$work/stdout" && return 0
    sed 's/\r$//' "$work/stdout" >"$work/actual"
    compare_shown "$work/actual" "standard output of $name" "$work/block" \
        "$(($(marker_line "$marker") + $(wc -l <"$work/block") + 2))" "the output of $name" \
        "If the snippet is right, show in the page what it prints; if not, mend the snippet."
    fail "$name does not end its lines as a $platform text stream does"
}

# The errors, warnings and notes in a compiler's OUTPUT, each without the
# file:line:column: that leads it. A warning made an error by -Werror is
# shown as the warning it is without that option.
diagnostics() { # OUTPUT
    sed -nE 's/^[^ ].*:[0-9]+:[0-9]+: ((error|warning|note): )/\1/p' "$1" \
        | sed -E 's/^error: (.*) \[-Werror(=|,-W)([^]]*)\]$/warning: \1 [-W\3]/'
}

no_compile() { # NAME SHOWN PATTERN CMAKE BUILD_DIR TARGET
    local name=$1 shown=$2 pattern=$3 cmake=$4 build=$5 target=$6 compiler marker line text
    for compiler in g++ clang++; do
        numbered_block_after "<!-- $compiler diagnostic of $name -->" >"$work/$compiler" \
            || fail "shows no $compiler diagnostic of $name"
        grep -Eq $'\t(error|warning): ' "$work/$compiler" \
            || fail "line $(marker_line "<!-- $compiler diagnostic of $name -->"): the $compiler diagnostic of $name shows no error"
    done
    # In the C locale compilers quote with plain apostrophes, as the page does.
    if LC_ALL=C "$cmake" --build "$build" --target "$target" >"$work/build" 2>&1; then
        fail "$name compiles, but the page says it does not"
    fi
    grep -Eq -- "$pattern" "$work/build" || fail "$name fails to compile, but not with a message matching '$pattern':
$(cat "$work/build")"
    [ "$shown" = none ] && return 0
    marker="<!-- $shown diagnostic of $name -->"
    diagnostics "$work/build" >"$work/printed"
    grep -v '^note: ' "$work/printed" >"$work/printed-errors"
    grep -Pv '\tnote: ' "$work/$shown" >"$work/shown-errors"
    compare_shown "$work/printed-errors" "what $shown prints" "$work/shown-errors" \
        "$(($(marker_line "$marker") + $(wc -l <"$work/$shown") + 2))" \
        "the $shown diagnostic of $name" \
        "Show every error and warning $shown prints, in its order, without the file:line:column:.
It prints (notes included):
$(cat "$work/printed")"
    while IFS=$'\t' read -r line text; do
        grep -qxF -- "$text" "$work/printed" || fail "line $line: $shown does not print this note of $name:
  $text
Show only notes it prints. It prints:
$(cat "$work/printed")"
    done < <(grep -P '\tnote: ' "$work/$shown")
    return 0
}

by_hand() { # TOP
    local top=$1 line command status part
    numbered_block_after "<!-- run by the tests -->" >"$work/block" || fail "shows no commands to run by hand"
    mkdir "$work/top"
    for part in salarydemo bannerdemo docs; do ln -s "$top/$part" "$work/top/$part"; done
    while IFS=$'\t' read -r line command; do
        (cd "$work/top" && bash -c "$command") >"$work/out" 2>&1
        status=$?
        if [[ $command == *"# fails, as shown" ]]; then
            [ "$status" -ne 0 ] || fail "line $line: this command succeeds, but the page says it fails: $command"
        else
            [ "$status" -eq 0 ] || fail "line $line: this command fails with status $status: $command
$(cat "$work/out")"
        fi
    done <"$work/block"
}

snippets() { # DIR NAME...
    local dir=$1 name file line marker
    shift
    local -A registered=()
    for name in "$@"; do registered[$name]=1; done
    # Each C++ block must follow its listing's marker, of a registered snippet.
    while IFS=: read -r line _; do
        marker=$(sed -n "$((line - 1))p" "$doc")
        name=$(sed -nE 's|^<!-- checked against '"$dir"'/(.*)\.cpp -->$|\1|p' <<<"$marker")
        [ -n "$name" ] || fail "line $line: a C++ block without the line <!-- checked against $dir/NAME.cpp --> before it"
        [ -n "${registered[$name]:-}" ] || fail "line $((line - 1)): no test builds $dir/$name.cpp; register it in $dir/CMakeLists.txt"
    done < <(grep -nE '^```(cpp|c\+\+)$' "$doc")
    # An output or a diagnostic shown of a snippet that no test builds.
    while IFS=: read -r line marker; do
        name=$(sed -E 's/^<!-- (output|g\+\+ diagnostic|clang\+\+ diagnostic) of (.*) -->$/\2/' <<<"$marker")
        [ -n "${registered[$name]:-}" ] || fail "line $line: no test checks $marker; register $name in $dir/CMakeLists.txt"
    done < <(grep -nE '^<!-- (output|g\+\+ diagnostic|clang\+\+ diagnostic) of .* -->$' "$doc")
    for name in "$@"; do
        grep -qxF "<!-- checked against $dir/$name.cpp -->" "$doc" || fail "does not show $dir/$name.cpp, which a test builds"
    done
    for file in "$dir"/*.cpp; do
        name=$(basename "$file" .cpp)
        [ -n "${registered[$name]:-}" ] || fail "no test builds $file; register it in $dir/CMakeLists.txt, or remove it"
    done
}

# Regenerates PARTS into a scratch copy and shows how each committed file
# differs, the committed side first.
generated() { # CMAKE PART...
    local cmake=$1 parts file failed=0
    shift
    parts=$(IFS=';' && echo "$*")
    "$cmake" -DOUT="$work/out" -DPARTS="$parts" -P docs/generate.cmake >"$work/log" 2>&1 \
        || fail "docs/generate.cmake failed:
$(cat "$work/log")"
    cat "$work/log"
    while IFS= read -r file; do
        file=${file#"$work/out/"}
        if [ ! -f "$file" ]; then
            echo "$file is not committed, but docs/generate.cmake writes it"
            failed=1
        elif ! cmp -s "$file" "$work/out/$file"; then
            show_difference "$file" "$file, as committed" "$work/out/$file" "$file, as generated"
            failed=1
        fi
    done < <(find "$work/out" -type f | sort)
    [ "$failed" -eq 0 ] || fail "the committed files differ from what their sources make, as shown above.
Write them afresh with: cmake -P docs/generate.cmake (then review and commit the change)"
}

case $mode in
generated) generated "$@" ;;
check) check "$@" ;;
output) output "$@" ;;
no-compile) no_compile "$@" ;;
snippets) snippets "$@" ;;
by-hand) by_hand "$@" ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
