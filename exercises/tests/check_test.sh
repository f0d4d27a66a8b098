#!/usr/bin/env bash
# The exercises' checks, in a build tree of their own: every starting code
# builds and fails its check for the reason its exercise is about, and every
# reference solution passes its check.
#
#   check_test.sh build TREE SOURCE_DIR CXX WERROR   configure and build all
#   check_test.sh start TREE NN EXPECTED             starting code fails as the file
#                                                    EXPECTED says (its "Not yet: " and
#                                                    "Where to look: " lines)
#   check_test.sh wrong TREE NN FAULT EXPECTED       a wrong answer likewise
#   check_test.sh one-cpu TREE NN FAULT EXPECTED TASKSET
#                                                    likewise, on one processor
#   check_test.sh varies TREE NN CASE               the check draws its story from the code:
#                                                    the same for the same code, another
#                                                    for the right answer CASE
#   check_test.sh right TREE NN CASE                 another right answer passes
#   check_test.sh solution TREE NN SANITIZER         the solution passes, under SANITIZER
#   check_test.sh prediction TREE SOURCE_DIR         a wrong prediction is named by line,
#                                                    its trace shown after a second try
#   check_test.sh blanks TREE SOURCE_DIR             a right one passes with CRs and blanks
set -uo pipefail

mode=$1 tree=$2
shift 2

fail() {
    echo "FAIL: $*"
    exit 1
}

# What the file EXPECTED says the check must print after PREFIX: an
# extended regular expression.
expected() { # EXPECTED PREFIX
    local line
    line=$(PREFIX=$2 awk 'index($0, ENVIRON["PREFIX"]) == 1 { print substr($0, length(ENVIRON["PREFIX"]) + 1); exit }' "$1")
    [ -n "$line" ] || fail "$1 has no line '$2...'"
    echo "$line"
}

# The check in PROGRAM fails, and says REASON after "Not yet: ". Run by the
# command in the array pin, where it is set.
fails_for() { # PROGRAM WHAT REASON
    local output status
    output=$(${pin[@]+"${pin[@]}"} "$tree/$1" 2>&1)
    status=$?
    if [ $status -eq 0 ]; then
        fail "$2 passes its check; it must fail it. The check printed:"$'\n'"$output"
    fi
    if ! grep -Eq "^Not yet: .*($3)" <<<"$output"; then
        fail "$2 fails its check, but not for its reason." \
            $'\n'"Expected a line 'Not yet: ...' matching: $3" \
            "(from $expected_file; mend the check or that file)." \
            $'\n'"The check printed (status $status):"$'\n'"$output"
    fi
    echo "$2 fails as it should: $(grep -E '^Not yet: ' <<<"$output" | head -n 1)"
    said=$output
}

# The check that fails_for ran names, after "Where to look: ", WHERE: the
# place of the fault.
sends_to() { # WHAT WHERE
    grep -Eq "^Where to look: ($2)" <<<"$said" \
        || fail "$1 fails for its reason, but its 'Where to look' is not the place listed in" \
            "$expected_file:"$'\n'"Expected a line 'Where to look: ...'" \
            "matching: $2"$'\n'"The check printed:"$'\n'"$said"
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
    unused=$(grep -E 'checks/[0-9a-z-]+\.cpp:[0-9]+:[0-9]+: warning: .*\[-W(unused|unneeded)' "$log")
    [ -z "$unused" ] || fail "a check warns of its own unused code:"$'\n'"$unused"
    ;;
start)
    expected_file=$2
    fails_for "exercise_$1" "exercise $1's starting code" "$(expected "$2" "Not yet: ")"
    sends_to "exercise $1's starting code" "$(expected "$2" "Where to look: ")"
    ;;
wrong | one-cpu)
    expected_file=$3
    pin=()
    if [ "$mode" = one-cpu ]; then
        [ -x "${4:-}" ] || { echo "taskset is not installed (Debian: util-linux)"; exit 77; }
        # The first processor this test may use, and no other.
        cpu=$(awk '/^Cpus_allowed_list:/ { split($2, range, /[-,]/); print range[1] }' /proc/self/status)
        pin=("$4" -c "$cpu")
    fi
    what="the wrong answer exercises/tests/wrong/$1-*/$2/"
    [ ${#pin[@]} -gt 0 ] && what+=" on one processor"
    fails_for "wrong_$1_$2" "$what" "$(expected "$3" "Not yet: ")"
    sends_to "the wrong answer exercises/tests/wrong/$1-*/$2/" "$(expected "$3" "Where to look: ")"
    ;;
varies)
    # The check draws a part of its story from the text of the code: two
    # runs of the same code say the same, and other code draws anew, so that
    # no verdict changes between runs and no draw can be written in by hand.
    number=$1 other=$2
    first=$("$tree/solution_$number" 2>&1 | grep '^Passed: ')
    again=$("$tree/solution_$number" 2>&1 | grep '^Passed: ')
    [ "$first" = "$again" ] \
        || fail "two runs of the check of exercise $number on the same code drew different" \
            "stories; a verdict could change with no edit. They said:"$'\n'"$first"$'\n'"$again"
    elsewhere=$("$tree/right_${number}_$other" 2>&1 | grep '^Passed: ')
    # What was drawn, not the seed, which differs for any other code.
    drawn() { sed 's/seed [0-9]*/seed N/' <<<"$1"; }
    [ -n "$elsewhere" ] && [ "$(drawn "$first")" != "$(drawn "$elsewhere")" ] \
        || fail "the check of exercise $number drew the same story for the solution and for" \
            "tests/right/$number-*/$other/; a learner could write its answers in by hand." \
            "They said:"$'\n'"$first"$'\n'"$elsewhere"
    printf '%s\n' "$first" "$elsewhere"
    ;;
right)
    output=$("$tree/right_$1_$2" 2>&1)
    status=$?
    if [ $status -ne 0 ] || ! grep -q '^Passed: ' <<<"$output"; then
        fail "the right answer exercises/tests/right/$1-*/$2/ does not pass its check" \
            "(status $status). The check printed:"$'\n'"$output"
    fi
    echo "$output"
    ;;
solution)
    number=$1 sanitizer=$2
    # Run under the sanitizer the README promises: asked for its flags, its
    # runtime names itself.
    case $sanitizer in
    address) runtime=AddressSanitizer variable=ASAN_OPTIONS ;;
    thread) runtime=ThreadSanitizer variable=TSAN_OPTIONS ;;
    *) fail "unknown sanitizer $sanitizer" ;;
    esac
    flags=$(env "$variable=help=1" "$tree/solution_$number" 2>&1)
    grep -q "Available flags for $runtime" <<<"$flags" \
        || fail "the solution of exercise $number is not built with $runtime" \
            "(exercises/CMakeLists.txt, EXERCISES_SANITIZE_ALL)"
    output=$("$tree/solution_$number" 2>&1)
    status=$?
    if [ $status -ne 0 ] || ! grep -q '^Passed: ' <<<"$output"; then
        fail "the solution of exercise $number (exercises/solutions/$number-*) does not pass" \
            "its check (status $status). The check printed:"$'\n'"$output"
    fi
    echo "$output"
    ;;
prediction)
    # The predict check, given predictions right up to line 7 and wrong
    # there, and one that stops short.
    source_dir=$1
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    right=$scratch/right.txt tries=$scratch/tries
    grep -v '^#' "$source_dir/exercises/solutions/01-predict/prediction.txt" >"$right"
    expect_lines() { # OUTPUT LINE...: each LINE is a whole line of OUTPUT
        local output=$1 line
        shift
        for line in "$@"; do
            grep -qxF -- "$line" <<<"$output" \
                || fail "expected the line '$line' (from check_test.sh); the check printed:" \
                    $'\n'"$output"
        done
    }
    # The first wrong try names the line, and hides what the program printed.
    { grep '^#' "$source_dir/exercises/solutions/01-predict/prediction.txt"; head -n 6 "$right"
        echo "Banner's Overloaded Constructor"; tail -n +8 "$right"; } >"$scratch/first.txt"
    output=$("$tree/exercise_01" "$scratch/first.txt" "$tries" 2>&1) \
        && fail "a wrong prediction passed:"$'\n'"$output"
    expect_lines "$output" "Lines 1 to 6 of your prediction are right." \
        "Not yet: your line 7 (line 10 of prediction.txt) differs from what story() printed"
    grep -q "Banner's Destructor" <<<"$output" \
        && fail "the first wrong try shows what the program printed:"$'\n'"$output"
    grep -qF 'your line 6, "The number of Banner objects is 2"' <<<"$output" \
        || fail "the first wrong try does not say after which line to look:"$'\n'"$output"
    # Run again unchanged, it is the same try, and still shows nothing.
    output=$("$tree/exercise_01" "$scratch/first.txt" "$tries" 2>&1)
    grep -q "Banner's Destructor" <<<"$output" \
        && fail "running again with no change showed the program's line:"$'\n'"$output"
    # A second, different wrong try shows the trace, the line marked.
    { head -n 6 "$right"; echo "I love Java"; tail -n +8 "$right"; } >"$scratch/second.txt"
    output=$("$tree/exercise_01" "$scratch/second.txt" "$tries" 2>&1)
    expect_lines "$output" "  > Banner's Destructor" "  > I love Java" "    Banner's Constructor"
    # Graded, it never shows the trace, nor says it will: a third wrong try.
    { head -n 6 "$right"; echo "I love Go"; tail -n +8 "$right"; } >"$scratch/third.txt"
    output=$(EXERCISES_NO_REVEAL=1 "$tree/exercise_01" "$scratch/third.txt" "$tries" 2>&1)
    expect_lines "$output" "Not yet: your line 7 (line 7 of prediction.txt) differs from what story() printed"
    grep -q "Banner's Destructor\|After a second try" <<<"$output" \
        && fail "with EXERCISES_NO_REVEAL set, a wrong try shows the trace or speaks of it:"$'\n'"$output"
    # A right prediction after that passes, and says the trace was seen.
    output=$("$tree/exercise_01" "$right" "$tries" 2>&1) \
        || fail "the right prediction failed:"$'\n'"$output"
    expect_lines "$output" "Passed: you predicted all 12 lines of the trace, after seeing it."
    # A prediction shorter than the trace, each of its lines right, fails.
    head -n 11 "$right" >"$scratch/short.txt"
    output=$("$tree/exercise_01" "$scratch/short.txt" "$scratch/short.tries" 2>&1) \
        && fail "a prediction of 11 of the 12 lines passed:"$'\n'"$output"
    expect_lines "$output" "Not yet: your prediction ends at line 11, but story() prints more"
    # And one that goes on after it, each of the trace's lines right.
    { cat "$right"; echo "Banner's Destructor"; } >"$scratch/long.txt"
    output=$("$tree/exercise_01" "$scratch/long.txt" "$scratch/long.tries" 2>&1) \
        && fail "a prediction of the 12 lines and one more passed:"$'\n'"$output"
    expect_lines "$output" "Not yet: your prediction goes on after line 12, where story() stops printing"
    # Where story() printed nothing, the first try does not speak of what it printed there.
    grep -q "printed there is not shown" <<<"$output" \
        && fail "after an extra line, the first try speaks of what story() printed there:" \
            $'\n'"$output"
    echo "$output"
    ;;
blanks)
    # The right prediction, saved by an editor that ends its lines in CR LF,
    # leaves blanks after some of them and empty lines at the end.
    source_dir=$1
    saved=$(mktemp)
    trap 'rm -f "$saved" "$saved.tries"' EXIT
    { sed -e 's/$/\r/' -e '/^I love/s/\r$/  \t\r/' \
        "$source_dir/exercises/solutions/01-predict/prediction.txt"; printf '\r\n\n'; } >"$saved"
    output=$("$tree/exercise_01" "$saved" "$saved.tries" 2>&1) \
        || fail "a right prediction with CRs and blanks at its lines' ends, and empty lines" \
            "after it, failed:"$'\n'"$output"
    echo "$output"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
