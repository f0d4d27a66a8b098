#!/usr/bin/env bash
# Checks that what the documentation shows is what the project does.
#
#   docs_test.sh generated PYTHON CMAKE PART...
#       The files that docs/generate.py writes for each PART (readme,
#       questions, bench, exercises), written afresh into a scratch directory, are the
#       committed ones, which it leaves as they are. Run from the source
#       directory.
#   docs_test.sh output DOC NAME PLATFORM LIBRARY COMMAND...
#       COMMAND must exit 0, write nothing to standard error and write what
#       the block "output of NAME" of DOC shows (PLATFORM as in
#       program_test.sh): the snippet runs alike in every build. Where DOC
#       has a block "libc++ output of NAME" and LIBRARY (the build's C++
#       library) is libc++, it must write that one.
#   docs_test.sh no-compile DOC NAME PATTERN CMAKE BUILD_DIR TARGET
#       Building TARGET must fail with a message that matches PATTERN; the
#       words of g++ and clang++ are docs.questions' to check.
#   docs_test.sh builds DOC NAME CMAKE BUILD_DIR TARGET
#       Building TARGET, a snippet whose warnings the page shows (and which
#       the build therefore leaves out), must succeed.
#   docs_test.sh fails-at-run DOC NAME PATTERN COMMAND...
#       COMMAND must exit with a status other than 0 and write to standard
#       error a line that matches PATTERN; what the page shows of it is
#       docs.questions' to check.
#   docs_test.sh by-hand DOC TOP
#       Each line of the block after "<!-- run by the tests -->" is a command
#       that, run in a scratch directory that links TOP's sources, succeeds,
#       or fails if it ends with "# fails, as shown".
#   docs_test.sh snippets DOC DIR NAME...
#       Every C++ block of DOC is the listing of a snippet NAME, and so is
#       every output, standard error and diagnostic shown; every NAME is
#       listed, and every DIR/*.cpp is one of the NAMEs.
set -u
source "$(dirname "$0")/common.sh"

mode=$1 doc=
shift
if [ "$mode" != generated ]; then
    doc=$1
    shift
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ${doc:-docs}: $*" >&2
    exit 1
}

# Prints the lines of the code block inside the generated block NAME,
# without its fences; fails if DOC has no such block.
generated_block() { # NAME
    awk -v begin="<!-- begin: $1 -->" '
        $0 == begin { inside = 1; next }
        inside && $0 == "<!-- end -->" { found = 1; exit }
        inside && /^```/ { fenced = !fenced; next }
        inside && fenced { print }
        END { exit !found }
    ' "$doc"
}

output() { # NAME PLATFORM LIBRARY COMMAND...
    local name=$1 platform=$2 library=$3 block="output of $1" printer="g++ on Linux"
    shift 3
    if [ "$library" = libc++ ] && grep -qxF "<!-- begin: libc++ $block -->" "$doc"; then
        block="libc++ $block" printer="clang++ with libc++ on Linux"
    fi
    generated_block "$block" >"$work/text" || fail "shows no $block"
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    [ "$status" -eq 0 ] || fail "$name exited with status $status: $(cat "$work/stderr")"
    [ -s "$work/stderr" ] && fail "$name wrote to standard error: $(cat "$work/stderr")"
    # On Windows the page's lines are compared with CR LF line ends.
    platform_text "$platform" "$work/text" >"$work/expected"
    cmp -s "$work/expected" "$work/stdout" && return 0
    sed 's/\r$//' "$work/stdout" >"$work/actual"
    cmp -s "$work/text" "$work/actual" \
        && fail "$name does not end its lines as a $platform text stream does"
    fail "the output of $name differs from what the page shows, which $printer printed:
$(show_difference "$work/text" "$doc, $block" "$work/actual" "standard output of $name")
If this build is right to differ, the page must say so; if not, mend the snippet."
}

no_compile() { # NAME PATTERN CMAKE BUILD_DIR TARGET
    local name=$1 pattern=$2 cmake=$3 build=$4 target=$5
    # In the C locale, compilers word their messages in English.
    if LC_ALL=C "$cmake" --build "$build" --target "$target" >"$work/build" 2>&1; then
        fail "$name compiles, but the page says it does not"
    fi
    grep -Eq -- "$pattern" "$work/build" || fail "$name fails to compile, but not with a message matching '$pattern':
$(cat "$work/build")"
}

builds() { # NAME CMAKE BUILD_DIR TARGET
    local name=$1 cmake=$2 build=$3 target=$4
    LC_ALL=C "$cmake" --build "$build" --target "$target" >"$work/build" 2>&1 \
        || fail "$name does not build, but the page says it does:
$(cat "$work/build")"
}

fails_at_run() { # NAME PATTERN COMMAND...
    local name=$1 pattern=$2
    shift 2
    "$@" >/dev/null 2>"$work/stderr" && fail "$name exits with status 0, but the page says it fails"
    grep -Eq -- "$pattern" "$work/stderr" || fail "$name fails, but says nothing that matches '$pattern':
$(cat "$work/stderr")"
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
    # Each C++ block must be the listing of a registered snippet.
    while IFS=: read -r line _; do
        marker=$(sed -n "$((line - 1))p" "$doc")
        name=$(sed -nE 's|^<!-- begin: listing of (.*) -->$|\1|p' <<<"$marker")
        [ -n "$name" ] || fail "line $line: a C++ block that is not inside <!-- begin: listing of NAME --> ... <!-- end -->, for $dir/NAME.cpp"
        [ -n "${registered[$name]:-}" ] || fail "line $((line - 1)): no test builds $dir/$name.cpp; register it in $dir/CMakeLists.txt"
    done < <(grep -nE '^```(cpp|c\+\+)$' "$doc")
    # An output, standard error or diagnostic shown of a snippet that no
    # test builds.
    while IFS=: read -r line marker; do
        name=$(sed -E 's/^<!-- begin: ((g\+\+|clang\+\+|libc\+\+) )?(output|standard error|diagnostic) of ([a-z0-9_]*).* -->$/\4/' <<<"$marker")
        [ -n "${registered[$name]:-}" ] || fail "line $line: no test checks $marker; register $name in $dir/CMakeLists.txt"
    done < <(grep -nE '^<!-- begin: ((g\+\+|clang\+\+|libc\+\+) )?(output|standard error|diagnostic) of .* -->$' "$doc")
    for name in "$@"; do
        grep -qxF "<!-- begin: listing of $name -->" "$doc" || fail "does not show $dir/$name.cpp, which a test builds"
    done
    for file in "$dir"/*.cpp; do
        name=$(basename "$file" .cpp)
        [ -n "${registered[$name]:-}" ] || fail "no test builds $file; register it in $dir/CMakeLists.txt, or remove it"
    done
}

# Regenerates PARTS into a scratch directory and shows how each committed
# file differs, the committed side first. The committed files are kept
# aside first: a generator that wrote over them instead of into the scratch
# directory would pass by mending what it should find stale.
generated() { # PYTHON CMAKE PART...
    local python=$1 cmake=$2 part file failed=0 files=()
    shift 2
    # The files docs/generate.py writes for each part.
    for part in "$@"; do
        case $part in
        readme) files+=(README.md) ;;
        questions) files+=(docs/questions.md) ;;
        bench) files+=(bench/README.md) ;;
        exercises) files+=(exercises/README.md) ;;
        *) fail "no part is named $part" ;;
        esac
    done
    mkdir -p "$work/committed"
    for file in "${files[@]}"; do
        mkdir -p "$work/committed/$(dirname "$file")"
        cp "$file" "$work/committed/$file" || fail "$file is not committed, but docs/generate.py writes it"
    done
    "$python" -B docs/generate.py --out "$work/out" --work "$work/build" --cmake "$cmake" "$@" >"$work/log" 2>&1 \
        || fail "docs/generate.py failed:
$(cat "$work/log")"
    cat "$work/log"
    for file in "${files[@]}"; do
        if ! cmp -s "$file" "$work/committed/$file"; then
            cp "$work/committed/$file" "$file"
            fail "docs/generate.py wrote $file in the project, where it was asked to write under --out
(expected it as committed; this test has put it back). Mend where docs/generator/project.py writes."
        elif [ ! -f "$work/out/$file" ]; then
            fail "docs/generate.py wrote no $file under --out, where it was asked to write it.
Mend where docs/generator/project.py writes."
        elif ! cmp -s "$file" "$work/out/$file"; then
            show_difference "$file" "$file, as committed" "$work/out/$file" "$file, as generated"
            failed=1
        fi
    done
    while IFS= read -r file; do
        file=${file#"$work/out/"}
        [[ " ${files[*]} " == *" $file "* ]] \
            || fail "docs/generate.py wrote $file, which is none of the files of its parts ($*)
(expected only: ${files[*]}). Mend the list of each part's files in this test, or the generator."
    done < <(find "$work/out" -type f | sort)
    [ "$failed" -eq 0 ] || fail "the committed files differ from what their sources make, as shown above.
Write them afresh with: python3 docs/generate.py (then review and commit the change)"
}

case $mode in
generated) generated "$@" ;;
output) output "$@" ;;
no-compile) no_compile "$@" ;;
builds) builds "$@" ;;
fails-at-run) fails_at_run "$@" ;;
snippets) snippets "$@" ;;
by-hand) by_hand "$@" ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
