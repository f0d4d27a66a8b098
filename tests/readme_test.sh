#!/usr/bin/env bash
# Checks what the README says of the build and its checks against the files
# that make it so.
#
#   readme_test.sh packages CMAKE
#       The quick start's install line names the packages of demo and test
#       in .ci/packages, the contributors' table each preset's packages, and
#       .ci/packages lists every workflow preset, the table too.
#   readme_test.sh write-error
#       The example of a write error is the line the program tests expect.
#
# Run from the source directory.
set -u
source "$(dirname "$0")/common.sh"

readme=README.md list=.ci/packages
doc=$readme
failures=0

fail() {
    echo "FAIL readme: $*" >&2
    failures=$((failures + 1))
}

# Prints the lines of the fenced block or the table that follows the line
# MARKER.
block_after() { # MARKER
    numbered_block_after "$1" | cut -f2-
}

sorted() { # WORDS...
    printf '%s\n' "$@" | sed '/^$/d' | sort -u | tr '\n' ' ' | sed 's/ $//'
}

# Says which set differs from which, and where each lives.
compare() { # WHAT EXPECTED WHERE_EXPECTED ACTUAL WHERE_ACTUAL [HOW_TO_MEND]
    [ "$2" = "$4" ] && return
    local mend="Mend the README, or $list if the preset's needs changed."
    fail "$1 differ:
  expected ($3): ${2:-none}
  actual   ($5): ${4:-none}
${6:-$mend}"
}

check_packages() {
    local cmake=$1
    declare -A needs
    local order=() preset rest
    while read -r preset rest; do
        order+=("$preset")
        needs[$preset]=$(sorted $rest)
    done < <(sed 's/#.*//; /^[[:space:]]*$/d' "$list")

    local workflows
    workflows=$("$cmake" --list-presets=workflow | sed -n 's/^ *"\([^"]*\)".*/\1/p')
    compare "the workflow presets and the presets of $list" \
        "$(sorted $workflows)" CMakePresets.json "$(sorted "${order[@]}")" "$list" \
        "Give each workflow preset a line in $list (CI runs what it lists), and a row in the README's table."

    local marker="<!-- the packages of demo and test -->" line
    line=$(block_after "$marker")
    if [[ $line =~ ^apt-get\ update\ \&\&\ apt-get\ install\ -y\ (.*)$ ]]; then
        compare "the install line's packages and those of demo and test" \
            "$(sorted ${needs[demo]:-} ${needs[test]:-})" "$list" \
            "$(sorted ${BASH_REMATCH[1]})" "the README's block after $marker"
    else
        fail "the block after $marker is not one line 'apt-get update && apt-get install -y PACKAGES':
$line"
    fi

    marker="<!-- the packages of each preset -->"
    local rows=() row cell shown
    declare -A listed
    while IFS= read -r row; do
        [[ $row =~ ^\|\ \`cmake\ --workflow\ --preset\ ([^\`]+)\`\ \| ]] || continue
        preset=${BASH_REMATCH[1]}
        rows+=("$preset")
        cell=${row%|}
        cell=${cell##*| }
        # The packages are the cell's quoted words; "none" stands for none.
        shown=$(grep -o '`[^` ]*`' <<<"$cell" | tr -d '`')
        listed[$preset]=1
        compare "the packages of $preset" "${needs[$preset]:-}" "$list" \
            "$(sorted $shown)" "the README's table after $marker"
        local package
        for package in $shown; do
            [[ $package == *:* ]] || continue
            [[ $cell == *"\`dpkg --add-architecture ${package#*:}\`"* ]] \
                || fail "the table's $preset row needs $package, but does not say to run 'dpkg --add-architecture ${package#*:}' first"
        done
    done < <(block_after "$marker")
    compare "the presets of the README's table and of $list" \
        "$(sorted "${order[@]}")" "$list" "$(sorted "${rows[@]}")" "the README's table after $marker"
}

check_write_error() {
    local marker="<!-- the write error for a full disk -->"
    local expected shown
    expected=$(write_error_line salarydemo "$disk_full_reason")
    shown=$(block_after "$marker")
    [ "$shown" = "$expected" ] || fail "the write error the README shows after $marker is not the one tests/program_test.sh expects:
  expected: $expected
  shown:    $shown
The expected line is made by write_error_line in tests/common.sh; mend the README's block."
    expected=$(write_error_line bannerdemo ...)
    grep -qF "\`$expected\`" "$readme" \
        || fail "the README does not show bannerdemo's write error as \`$expected\`, the form tests/program_test.sh expects."
}

case ${1:-} in
packages) check_packages "$2" ;;
write-error) check_write_error ;;
*)
    echo "usage: readme_test.sh packages CMAKE | write-error" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ]
