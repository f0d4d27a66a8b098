#!/usr/bin/env bash
# The exercises' checks, in a build tree of their own: every starting code
# builds and fails its check for the reason its exercise is about, and every
# reference solution passes its check.
#
#   check_test.sh build TREE SOURCE_DIR CXX WERROR   configure and build all
#   check_test.sh start TREE NN REASON               starting code fails for REASON
#   check_test.sh wrong TREE NN FAULT REASON         a wrong answer fails for REASON
#   check_test.sh solution TREE NN                   the solution passes
#   check_test.sh prediction TREE SOURCE_DIR         a wrong prediction is named by line
#   check_test.sh blanks TREE SOURCE_DIR             a right one passes with CRs and blanks
set -uo pipefail

mode=$1 tree=$2
shift 2

fail() {
    echo "FAIL: $*"
    exit 1
}

# The check in PROGRAM fails, and says REASON after "Not yet: ".
fails_for() { # PROGRAM WHAT REASON
    local output status
    output=$("$tree/$1" 2>&1)
    status=$?
    if [ $status -eq 0 ]; then
        fail "$2 passes its check; it must fail it. The check printed:"$'\n'"$output"
    fi
    if ! grep -Eq "^Not yet: .*($3)" <<<"$output"; then
        fail "$2 fails its check, but not for its reason." \
            $'\n'"Expected a line 'Not yet: ...' matching: $3" \
            "(listed in exercises/tests/CMakeLists.txt; mend the check or the list)." \
            $'\n'"The check printed (status $status):"$'\n'"$output"
    fi
    echo "$2 fails as it should: $(grep -E '^Not yet: ' <<<"$output" | head -n 1)"
}

case $mode in
build)
    source_dir=$1 cxx=$2 werror=$3
    cmake -S "$source_dir/exercises" -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
        -DEXERCISES_SOLUTIONS=ON -DEXERCISES_SANITIZE_ALL=ON \
        -DEXERCISES_WARNINGS_AS_ERRORS="$werror" || fail "configuring the exercises failed"
    # Every solution is to be checked: no sanitizer runtime may be missing.
    [ -d "$tree/missing" ] && [ -n "$(ls -A "$tree/missing")" ] \
        && fail "a sanitizer runtime is missing: $(cat "$tree"/missing/*)"
    log=$tree/build.log
    cmake --build "$tree" 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "building the exercises or their solutions failed (above)"
    # A learner reads every warning as a clue: a check's own helpers, left
    # unused where the learner's code makes the check take its other way,
    # must not add one.
    unused=$(grep -E 'check\.cpp:[0-9]+:[0-9]+: warning: .*\[-W(unused|unneeded)' "$log")
    [ -z "$unused" ] || fail "a check warns of its own unused code:"$'\n'"$unused"
    ;;
start)
    fails_for "exercise_$1" "exercise $1's starting code" "$2"
    ;;
wrong)
    fails_for "wrong_$1_$2" "the wrong answer exercises/tests/wrong/$1-*/$2/" "$3"
    ;;
solution)
    number=$1
    output=$("$tree/solution_$number" 2>&1)
    status=$?
    if [ $status -ne 0 ] || ! grep -q '^Passed: ' <<<"$output"; then
        fail "the solution of exercise $number (exercises/solutions/$number-*) does not pass" \
            "its check (status $status). The check printed:"$'\n'"$output"
    fi
    echo "$output"
    ;;
prediction)
    # The predict check, given a prediction right up to line 7 and wrong there.
    source_dir=$1
    wrong=$(mktemp)
    trap 'rm -f "$wrong"' EXIT
    grep -v '^#' "$source_dir/exercises/solutions/01-predict/prediction.txt" | head -n 6 >"$wrong"
    echo "Banner's Overloaded Constructor" >>"$wrong"
    output=$("$tree/exercise_01" "$wrong" 2>&1) && fail "a wrong prediction passed:"$'\n'"$output"
    for expected in "Lines 1 to 6 of your prediction are right." \
        "Not yet: line 7 differs from your prediction" "    Banner's Destructor"; do
        grep -qxF -- "$expected" <<<"$output" \
            || fail "expected the line '$expected' (from check_test.sh); the check printed:" \
                $'\n'"$output"
    done
    echo "$output"
    ;;
blanks)
    # The right prediction, saved by an editor that ends its lines in CR LF
    # and leaves blanks after some of them.
    source_dir=$1
    saved=$(mktemp)
    trap 'rm -f "$saved"' EXIT
    sed -e 's/$/\r/' -e '/^I love/s/\r$/  \t\r/' \
        "$source_dir/exercises/solutions/01-predict/prediction.txt" >"$saved"
    output=$("$tree/exercise_01" "$saved" 2>&1) \
        || fail "a right prediction with CRs and blanks at its lines' ends failed:"$'\n'"$output"
    echo "$output"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
