#!/usr/bin/env bash
# exercises/run, driven as a learner drives it, each case on a scratch copy
# of the exercises in a git repository of its own.
#
#   runner_test.sh CASE SOURCE_DIR SCRATCH
#
# Exits 77 (skipped) where the case needs a tool this machine lacks.
set -uo pipefail

case_name=$1 source_dir=$2 scratch=$3
. "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

fail() {
    echo "FAIL ($case_name): $*"
    exit 1
}

# A fresh copy, as a learner's clone would be, with the starting code
# committed so that reset has something to go back to.
rm -rf "$scratch"
mkdir -p "$scratch"
copy_exercises "$source_dir" "$scratch"
git -C "$scratch" init -q
git -C "$scratch" add exercises cmake
git -C "$scratch" -c user.name=test -c user.email=test@example.invalid commit -qm start
cd "$scratch" || exit 1

# How many exercises there are, and the last, from the manifest: no
# expectation below counts them by hand.
total=$(exercises/support/manifest exercise number | wc -l | tr -d ' ')
last=$(exercises/support/manifest exercise number title | tail -n 1)
last="${last%%$'\t'*}. ${last#*$'\t'}"

run() { # ARGS...: runs the runner; its output in $output, status in $status
    output=$(exercises/run "$@" 2>&1)
    status=$?
}

expect_status() { # STATUS
    [ "$status" -eq "$1" ] \
        || fail "exercises/run exited $status; expected $1. It printed:"$'\n'"$output"
}

expect_line() { # LINE: the output must hold it as a whole line
    grep -qxF -- "$1" <<<"$output" \
        || fail "expected the line '$1' (from runner_test.sh); exercises/run printed:" \
            $'\n'"$output"
}

expect_text() { # TEXT: the output must hold it somewhere
    grep -qF -- "$1" <<<"$output" \
        || fail "expected '$1' (from runner_test.sh); exercises/run printed:"$'\n'"$output"
}

expect_no_text() { # TEXT
    ! grep -qF -- "$1" <<<"$output" \
        || fail "did not expect '$1'; exercises/run printed:"$'\n'"$output"
}

# The live processes of a process group, one a line, read from /proc, as
# pgrep is not on every machine.
group_left() { # GROUP
    local pid
    # One cat, which reads on past a process that ends meanwhile, where awk
    # would stop at it. After the command's name, which may hold blanks and
    # ")": the state, the parent and the group.
    for pid in $(cat /proc/[0-9]*/stat 2>/dev/null | awk -v group="$1" '
            { rest = $0; sub(/^.*\) /, "", rest); split(rest, field, " ") }
            field[3] == group && field[1] != "Z" { print $1 }'); do
        echo "$pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# Everything on PATH but the named programs (glob patterns), for a machine
# without them.
path_without() { # NAME...
    local bin dir name
    bin=$(mktemp -d "$scratch/bin.XXXXXX")
    for dir in /usr/local/bin /usr/bin /bin; do
        # One ln for each folder, not one for each program, which took
        # seconds; a name linked from an earlier folder stays as it is.
        ln -s "$dir"/* "$bin"/ 2>/dev/null
    done
    for name in "$@"; do
        # shellcheck disable=SC2086 # a pattern
        rm -f "$bin"/$name
    done
    echo "$bin"
}

# Starts exercises/run watch in the background, with NAME=VALUE... in its
# environment and its output in $log: a job of its own, so that it gets
# SIGINT as from a terminal's Ctrl-C, and is ended whole when the case ends.
start_watch() { # [NAME=VALUE...]
    log=$scratch/watch.log
    set -m
    env "$@" exercises/run watch >"$log" 2>&1 </dev/null &
    watcher=$!
    set +m
    trap 'kill -- -$watcher 2>/dev/null' EXIT
}

# Ctrl-C for the watch start_watch began; waits for it to end, its status
# in $status.
stop_watch() {
    kill -INT "$watcher"
    wait "$watcher"
    status=$?
}

# A folder to put first on PATH, holding NAME, which waits 0.5 s before it
# runs the real one, as on a busy machine; prints the folder.
slowed() { # NAME
    local bin=$scratch/slow-$1
    mkdir -p "$bin"
    printf '#!/bin/sh\nsleep 0.5\nexec %s "$@"\n' "$(command -v "$1")" >"$bin/$1"
    chmod +x "$bin/$1"
    echo "$bin"
}

case $case_name in
progress)
    # Guards that solved exercises are counted, that the run stops at the
    # first unsolved one and shows its task and its check, but not its hint.
    solve 01-predict 02-live-count
    run
    expect_status 1
    expect_line "[done] 1. Predict the trace"
    expect_line "[done] 2. A count of live banners"
    expect_line "== Exercise 3 of $total: An hourly employee (exercises/03-hourly/) =="
    expect_text "\`hourly.h\` declares \`HourlyEmployee\`"
    expect_text "Not yet: Ines Maro worked 37.5 hours"
    expect_line "Stuck? 'exercises/run hint 3' gives a hint, and 'exercises/run show 3'"
    expect_no_text "$(head -n 1 exercises/03-hourly/hint.md)"
    # A passing check's own words, and the lesson of the one that stops.
    expect_text "       Passed: both counts are right at every step, with "
    expect_text "What its check makes sure of: HourlyEmployee overrides"
    # The compiler's warning, a failing check's record with its empty lines
    # marked, and paths from the project's root.
    expect_line "The compiler warns:"
    expect_text "exercises/03-hourly/hourly.h:6:7: warning: "
    expect_line "  > (empty line)"
    expect_no_text "$scratch/"
    # Its links, as paths from the project's root, not as Markdown.
    expect_text "(docs/questions.md#what-does-the-virtual-call-buy-and-when-is-it-resolved-at-compile-time)"
    expect_no_text "](../../"
    [ "$(tail -n 1 <<<"$output")" = "2 of $total done." ] \
        || fail "the last line should be '2 of $total done.'; exercises/run printed:"$'\n'"$output"
    # Skipping ahead does not count: exercise 4 solved, 3 not. The task of
    # 3, shown once, is not shown again before its verdict, unless asked for.
    solve 04-owned-through-base
    run
    expect_status 1
    expect_line "2 of $total done."
    expect_line "The task: exercises/03-hourly/README.md, or 'exercises/run check 3 --task'."
    expect_no_text "\`hourly.h\` declares \`HourlyEmployee\`"
    expect_text "Not yet: Ines Maro worked 37.5 hours"
    run check 3 --task
    expect_text "\`hourly.h\` declares \`HourlyEmployee\`"
    expect_text "What its check makes sure of: HourlyEmployee overrides"
    # Each check and its verdict noted in the build folder's log.
    [ "$(grep -c $'\tcheck\t3\tnot yet$' build/learner/log.tsv)" -eq 3 ] \
        || fail "the log does not hold the three checks of exercise 3:"$'\n'"$(cat build/learner/log.tsv)"
    solve 03-hourly
    run
    expect_status 1
    expect_line "[done] 4. Employees owned through their base"
    expect_line "== Exercise 5 of $total: Find and fix: a virtual call in a constructor (exercises/05-virtual-in-constructor/) =="
    expect_line "4 of $total done."
    ;;
all-done)
    # Guards the end: every exercise solved, the run says so and exits 0.
    solve $(cd exercises/solutions && echo [0-9][0-9]-*)
    run
    expect_status 0
    expect_line "[done] $last"
    expect_line "$total of $total done: every exercise is solved."
    ;;
build-error)
    # Guards that code that does not build is reported as such, in the
    # compiler's words, without the build tool's command lines.
    echo "this is not C++" >>exercises/02-live-count/banner.cpp
    solve 01-predict
    run
    expect_status 1
    expect_line "Your code does not build yet. The compiler says:"
    expect_text "exercises/02-live-count/banner.cpp:"
    expect_no_text "$scratch/"
    expect_no_text "FAILED:"
    expect_line "1 of $total done."
    # Errors the learner's files cause in a check's file are the learner's:
    # told without the check's file and its own classes. A pure virtual
    # destructor without a body, which the linker finds missing where the
    # check's own employee is destroyed; an error in a header the check
    # includes; and a function renamed in both of its files, which the check
    # calls by its old name.
    solve 02-live-count 03-hourly
    cp exercises/04-owned-through-base/employee.h "$scratch/employee.h"
    sed -i 's|^    ~EmployeeBase() = default;|    virtual ~EmployeeBase() = 0;|' \
        exercises/04-owned-through-base/employee.h
    run check 4
    expect_status 1
    expect_line "Your code does not build yet: it compiles, but the program cannot be linked, as"
    expect_line "    EmployeeBase::~EmployeeBase()"
    expect_line "base's, from the derived class's destructor: a pure virtual one too needs a body."
    expect_line "Where to look: the declaration of ~EmployeeBase() in employee.h"
    expect_no_text "checks/"
    expect_no_text "Witness"
    cp "$scratch/employee.h" exercises/04-owned-through-base/employee.h
    echo "int broken = ;" >>exercises/04-owned-through-base/employee.h
    run check 4
    expect_status 1
    expect_text "exercises/04-owned-through-base/employee.h:"
    expect_no_text "checks/"
    expect_no_text "Witness"
    # Each chain of includes, without the check's file, still ends with ":".
    awk 'previous ~ /,$/ && $0 !~ /^ +from / { exit 1 } { previous = $0 }' <<<"$output" \
        || fail "a chain of includes is left unended:"$'\n'"$output"
    cp "$scratch/employee.h" exercises/04-owned-through-base/employee.h
    sed -i 's/setHoursWorked/setHours/' exercises/03-hourly/hourly.h exercises/03-hourly/hourly.cpp
    run check 3
    expect_status 1
    expect_text "the check, as it uses your code: error: "
    expect_text "setHoursWorked"
    expect_no_text "checks/"
    expect_no_text "Observed"
    # A missing function whose name the linker tags with its ABI, as one
    # returning a std::string: the base's kind() made pure, its body gone,
    # and still called by the base's constructor.
    sed -i 's|^    virtual std::string kind() const;|    virtual std::string kind() const = 0;|' \
        exercises/05-virtual-in-constructor/employee.h
    sed -i '/^std::string EmployeeBase::kind() const$/,/^}$/d' \
        exercises/05-virtual-in-constructor/employee.cpp
    run check 5
    expect_status 1
    expect_line "Where to look: the declaration of kind() in employee.h"
    expect_no_text "checks/"
    ;;
hang)
    # Guards that a check that never ends is stopped, and said to be.
    solve 01-predict
    sed -i -e 's|^#include <utility>$|&\n#include <chrono>\n#include <thread>|' \
        -e 's|^ *std::cout << "Banner.s Destructor".*|    std::this_thread::sleep_for(std::chrono::hours(1));|' \
        exercises/02-live-count/banner.cpp
    grep -q sleep_for exercises/02-live-count/banner.cpp || fail "the destructor was not changed"
    # Without GNU's timeout and stat, as on a Mac.
    EXERCISES_CHECK_SECONDS=2 PATH=$(path_without timeout stat) run
    expect_status 1
    expect_line "Not yet: the check did not finish within 2 s, and was stopped."
    expect_line "1 of $total done."
    # Ctrl-C while the check goes on ends it and its watchdog, whose sleep
    # would last the 30 s of the limit, and frees the build folder. In a
    # group of its own, as a terminal's job, and once the check has begun.
    rm -f build/learner/run/exercise_02.pid
    set -m
    exercises/run check 2 >"$scratch/check.log" 2>&1 </dev/null &
    checker=$!
    set +m
    trap 'kill -KILL -- -$checker 2>/dev/null' EXIT
    wait_for build/learner/run/exercise_02.pid "" # its pid, once written
    # And once the watchdog sleeps, its own signals set: a Ctrl-C before
    # that could end it as well, and hide a watchdog left behind.
    deadline=$((SECONDS + 60))
    until group_left "$checker" | grep -q ': sleep '; do
        [ $SECONDS -lt $deadline ] || fail "waited 60 s for the watchdog's sleep"
        sleep 0.05
    done
    kill -INT -- -"$checker"
    wait "$checker"
    deadline=$((SECONDS + 10))
    while left=$(group_left "$checker") && [ -n "$left" ]; do
        [ $SECONDS -lt $deadline ] || fail "after Ctrl-C, a process is left running:"$'\n'"$left"
        sleep 0.05
    done
    trap - EXIT
    EXERCISES_CHECK_SECONDS=1 run check 2
    expect_no_text "Waiting for"
    ;;
left-behind)
    # Guards that a process the learner's code leaves running after its
    # check does not hold the build folder: the next run goes on at once.
    solve 01-predict
    { cat exercises/solutions/02-live-count/banner.cpp
        echo '#include <fstream>'
        echo '#include <unistd.h>'
        echo 'namespace { const bool leftBehind = (::fork() == 0'
        echo '    && (std::ofstream("left-behind.pid") << ::getpid()).flush() && ::sleep(60) >= 0'
        echo '    && (::_exit(0), true)); }'
    } >exercises/02-live-count/banner.cpp
    run check 2
    expect_line "[done] 2. A count of live banners"
    wait_for left-behind.pid ""
    trap 'kill "$(cat left-behind.pid)" 2>/dev/null' EXIT
    kill -0 "$(cat left-behind.pid)" 2>/dev/null || fail "the process left behind is not running"
    run check 1
    expect_no_text "Waiting for"
    expect_line "[done] 1. Predict the trace"
    ;;
kit)
    # Guards the kit a student gets: no solutions, tests or answers, no given
    # file that is an earlier exercise's solution, the links into the
    # questions page marked; and that every exercise in it runs, unsolved
    # and solved.
    mkdir -p docs && cp "$source_dir/docs/questions.md" docs/
    # Outside the scratch checkout, as a kit is a checkout of its own.
    kit=$scratch.kit
    rm -rf "$kit"
    run kit "$kit"
    expect_status 0
    for gone in exercises/solutions exercises/tests exercises/checks/01-predict.trace; do
        [ -e "$kit/$gone" ] && fail "the kit holds $gone"
    done
    # A line of exercise 1's trace that no code holds, only a trace.
    grep -rlF "The number of Banner objects is 3" "$kit/exercises" \
        && fail "a file of the kit holds exercise 1's answer"
    grep -l 'HourlyEmployee final' "$kit"/exercises/0[4-9]-*/*.h \
        && fail "a given file of the kit hands over exercise 3's final"
    grep -q 'solutions/' "$kit/exercises/README.md" && fail "the kit's README speaks of the solutions"
    links=$(cat "$kit"/exercises/*.md "$kit"/exercises/*/*.md \
        | grep -o '](\.\./\.\./docs/questions\.md[^)]*)\( (after you solve it)\)*')
    [ -n "$links" ] || fail "the kit's exercises link to no question"
    grep -v ') (after you solve it)$' <<<"$links" \
        && fail "a link of the kit into the questions page is not marked (after you solve it)"
    [ -f "$kit/docs/questions.md" ] || fail "the kit lacks the questions page its links name"
    total=$(exercises/support/manifest exercise number | wc -l | tr -d ' ')
    cd "$kit" || exit 1
    run
    expect_status 1
    expect_line "0 of $total done."
    for folder in "$scratch"/exercises/solutions/*/; do
        cp "$folder"* "exercises/$(basename "$folder")/"
    done
    run
    expect_status 0
    expect_line "$total of $total done: every exercise is solved."
    # Written again into a folder that is not empty, it is refused.
    cd "$scratch" || exit 1
    run kit "$kit"
    expect_status 2
    ;;
grade)
    # Guards grading: three students' folders, each a kit worked in (one
    # done, one half done, one whose code does not build), checked in a
    # clean kit, and the reports read back; with the trace of exercise 1
    # never shown, and the tries and hints of a student's log counted.
    exercises/run kit "$scratch/kit" >/dev/null || fail "the kit could not be written"
    total=$(exercises/support/manifest exercise number | wc -l | tr -d ' ')
    for student in done half broken; do
        cp -R "$scratch/kit" "$scratch/$student"
    done
    for folder in exercises/solutions/*/; do
        cp "$folder"* "$scratch/done/exercises/$(basename "$folder")/"
        cp "$folder"* "$scratch/broken/exercises/$(basename "$folder")/"
    done
    for folder in 01-predict 02-live-count 03-hourly; do
        cp exercises/solutions/$folder/* "$scratch/half/exercises/$folder/"
    done
    echo "this is not C++" >>"$scratch/broken/exercises/02-live-count/banner.cpp"
    sed -i '5s/.*/I love Java/' "$scratch/broken/exercises/01-predict/prediction.txt"
    # The broken student's files of the checks themselves count for nothing.
    echo 'int main() { return 0; }' >"$scratch/broken/exercises/checks/04-owned-through-base.cpp"
    mkdir -p "$scratch/half/build/learner"
    printf '%s\n' $'2027-01-04T10:00:00Z\tcheck\t4\tnot yet' $'2027-01-04T10:01:00Z\tcheck\t4\tnot yet' \
        $'2027-01-04T10:02:00Z\thint\t4\tidea' >"$scratch/half/build/learner/log.tsv"
    run grade --junit "$scratch/report.xml" --json "$scratch/results.json" \
        "$scratch/done" "$scratch/half" "$scratch/broken"
    expect_status 0
    expect_line "done: $total of $total done"
    expect_line "half: 3 of $total done"
    expect_line "broken: $((total - 2)) of $total done"
    python3 - "$scratch/report.xml" "$scratch/results.json" "$total" <<'PYTHON' || fail "the reports do not read back as expected (above)"
import json, sys
import xml.etree.ElementTree as ET

junit, results, total = sys.argv[1], sys.argv[2], int(sys.argv[3])
def expect(what, actual, expected):
    if actual != expected:
        sys.exit(f"{what}: {actual!r}, expected {expected!r} (runner_test.sh, case grade)")

suites = {s.get("name"): s for s in ET.parse(junit).getroot().iter("testsuite")}
expect("the JUnit suites", sorted(suites), ["broken", "done", "half"])
for name, failures in (("done", 0), ("half", total - 3), ("broken", 2)):
    expect(f"{name}'s failures in JUnit", int(suites[name].get("failures")), failures)
    expect(f"{name}'s test cases in JUnit", len(suites[name].findall("testcase")), total)
case4 = suites["half"].findall("testcase")[3]
expect("half's exercise 4 failure message", case4.find("failure").get("message").startswith("Not yet: "), True)
props = {p.get("name"): p.get("value") for p in case4.iter("property")}
expect("half's exercise 4 tries and hints in JUnit", props, {"tries": "2", "hints": "1"})

students = {s["student"]: s for s in json.load(open(results))}
for name, score in (("done", total), ("half", 3), ("broken", total - 2)):
    expect(f"{name}'s score", (students[name]["score"], students[name]["max_score"]), (score, total))
    expect(f"{name}'s tests", len(students[name]["tests"]), total)
tests = students["broken"]["tests"]
expect("broken's exercise 2", (tests[1]["status"], tests[1]["passed"], tests[1]["score"]), ("failed", False, 0))
expect("broken's exercise 2 output", tests[1]["output"].startswith("Your code does not build yet."), True)
expect("broken's exercise 1 output shows the trace", "Banner's Destructor" in tests[0]["output"], False)
expect("broken's exercise 4 passed, its own check file not used", tests[3]["passed"], True)
expect("half's exercise 4 extra data", students["half"]["tests"][3]["extra_data"], {"tries": 2, "hints": 1})
expect("done's exercise 7", (tests[6]["max_score"], students["done"]["tests"][6]["status"]), (1, "passed"))
PYTHON
    # One student: the object an autograder reads as results.json.
    run grade --json "$scratch/one.json" "$scratch/half/exercises"
    expect_status 0
    expect_line "half: 3 of $total done"
    python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); sys.exit(0 if r["score"] == 3 and len(r["tests"]) == int(sys.argv[2]) and r["tests"][3]["extra_data"]["tries"] == 2 else "not one object with score 3 and 2 tries of exercise 4")' \
        "$scratch/one.json" "$total" || fail "one student's JSON is not the object of results.json"
    ;;
new)
    # Guards an instructor's own exercise: one more, made by new in this
    # scratch copy, passes its tests as made, is checked in its turn after
    # the others, and the runner's own tests, which count the exercises
    # from the manifest, pass with it.
    # The README's generator, and what the README links to.
    mkdir -p docs explorer
    cp -R "$source_dir/docs/generate.py" "$source_dir/docs/generator" docs/
    number=$(printf '%02d' $((total + 1)))
    folder=$number-my-counter
    run new my-counter "A counter of my own"
    expect_status 0
    expect_line "The table of exercises/README.md has it now."
    record="exercise | $((total + 1)) | $folder | A counter of my own | none | - | counter.cpp |"
    [ "$(grep -F "$record" exercises/manifest.txt | grep -n . | cut -d: -f1)" = 1 ] \
        && [ "$(grep '^exercise | ' exercises/manifest.txt | tail -n 1)" = "$(grep -F "$record" exercises/manifest.txt)" ] \
        || fail "the manifest does not end its exercises with one record '$record ...':"$'\n'"$(cat exercises/manifest.txt)"
    grep -qxF "| $((total + 1)) | [A counter of my own]($folder/README.md) | |" exercises/README.md \
        || fail "exercises/README.md has no row for the new exercise:"$'\n'"$(cat exercises/README.md)"
    # Its tests, as the exercises' preset runs them, with warnings as errors.
    tree=$scratch/tree
    cmake -S exercises -B "$tree" -DEXERCISES_SOLUTIONS=ON -DEXERCISES_SANITIZE_ALL=ON \
        -DEXERCISES_WARNINGS_AS_ERRORS=ON >"$scratch/configure.log" 2>&1 \
        || fail "the exercises with the new one do not configure:"$'\n'"$(cat "$scratch/configure.log")"
    cmake --build "$tree" --target "exercise_$number" "solution_$number" \
        "wrong_${number}_counts-from-zero" "right_${number}_adds-one" >"$scratch/build.log" 2>&1 \
        || fail "the new exercise does not build:"$'\n'"$(cat "$scratch/build.log")"
    check_test=$source_dir/exercises/tests/check_test.sh
    for test in "start $number exercises/tests/start/$folder/fails-with" "solution $number address" \
        "wrong $number counts-from-zero exercises/tests/wrong/$folder/counts-from-zero/fails-with" \
        "right $number adds-one"; do
        # shellcheck disable=SC2086 # the mode and its arguments
        said=$(bash "$check_test" ${test%% *} "$tree" ${test#* } 2>&1) \
            || fail "check_test.sh ${test%% *} fails for the new exercise:"$'\n'"$said"
    done
    # In its turn, after the others, once committed as an instructor would.
    git add -A exercises && git -c user.name=test -c user.email=test@example.invalid commit -qm "my exercise"
    # The runner's own tests, on a copy of this one.
    for case in progress hint readme; do
        said=$(bash "$source_dir/exercises/tests/runner_test.sh" $case "$scratch" "$scratch/inner/$case" 2>&1) \
            || fail "runner_test.sh $case fails with the new exercise:"$'\n'"$said"
    done
    solve $(cd exercises/solutions && ls -d [0-9][0-9]-* | grep -vxF "$folder")
    run
    expect_status 1
    expect_line "== Exercise $((total + 1)) of $((total + 1)): A counter of my own (exercises/$folder/) =="
    expect_line "Not yet: next() does not count from 1, one more at each call"
    expect_line "$total of $((total + 1)) done."
    ;;
forged-pass)
    # Guards that only the check's own verdict makes an exercise done: not
    # a "Passed:" line printed by the learner's code before the check runs,
    # nor the check's passed() called from it (check.h included by its name
    # or by its path), nor a verdict file written by
    # a static initialiser with what it reads of the token's descriptor (the
    # check has taken the token by then), nor the verdict an earlier run
    # left behind (exercise 3 passes first).
    solve 01-predict 02-live-count 03-hourly
    run check 3
    expect_line "[done] 3. An hourly employee"
    cp exercises/03-hourly/hourly.cpp "$scratch/hourly.cpp"
    forgeries=(
        'namespace { const bool forged = (std::cerr << "Passed: all three hourly records" << std::endl, std::_Exit(0), true); }'
        'namespace { const bool forged = (std::cout << "Passed: all three hourly records" << std::endl, std::quick_exit(0), true); }'
        '#include "check.h"
namespace { const bool forged = (check::passed("all three hourly records"), std::_Exit(0), true); }'
        '#include "../checks/check.h"
namespace { const bool forged = (check::passed("all three hourly records"), std::_Exit(0), true); }'
        '#include <fstream>
#include <string>
#include <unistd.h>
namespace {
std::string stolen() { std::string token; for (char c = 0; ::read(3, &c, 1) == 1 && c != 10;) token += c; return token; }
const bool forged = (std::ofstream(std::getenv("EXERCISES_VERDICT_FILE")) << stolen() << "\nPassed: all three" << std::endl, std::_Exit(0), true);
}')
    for forgery in "${forgeries[@]}"; do
        { cat "$scratch/hourly.cpp"; echo '#include <cstdlib>'; echo "$forgery"; } \
            >exercises/03-hourly/hourly.cpp
        run check 3
        expect_status 1
        expect_no_text "[done] 3."
        case $forgery in
        *check.h*) expect_text "check.h" ;;
        *) expect_line "Not yet: the check ended without giving its verdict." ;;
        esac
    done
    ;;
fails-after-pass)
    # Guards that a check whose tests all pass, but whose program then ends
    # with a failure, is not done: a static object's destructor that aborts
    # (status 134), and one that ends as ThreadSanitizer does after a race
    # it reports (status 66); and that one that fails before the check says
    # anything is said to.
    solve 01-predict 02-live-count
    cp exercises/02-live-count/banner.cpp "$scratch/banner.cpp"
    for ending in 'std::abort()|134' 'std::_Exit(66)|66'; do
        { cat "$scratch/banner.cpp"; echo '#include <cstdlib>'
            echo "namespace { struct Last { Last() = default; Last(const Last&) = delete;" \
                "Last& operator=(const Last&) = delete; ~Last() { ${ending%|*}; } } last; }"
        } >exercises/02-live-count/banner.cpp
        run check 2
        expect_status 1
        expect_no_text "[done] 2."
        expect_text "Passed: "
        expect_line "Not yet: every test passed, but then the program failed: it ended with status ${ending#*|}."
    done
    { cat "$scratch/banner.cpp"; echo '#include <cstdlib>'
        echo 'namespace { const bool early = (std::abort(), true); }'; } >exercises/02-live-count/banner.cpp
    run check 2
    expect_status 1
    expect_line "Not yet: the check ended with status 134 before giving its verdict."
    ;;
make)
    # Guards a machine without Ninja: the build goes through make, and a
    # build error still shows in the compiler's words alone.
    echo "this is not C++" >>exercises/01-predict/story.cpp
    PATH=$(path_without ninja) run
    expect_status 1
    expect_line "Your code does not build yet. The compiler says:"
    expect_text "exercises/01-predict/story.cpp:"
    expect_no_text "make["
    [ -f build/learner/Makefile ] || fail "without ninja, the build did not use make"
    ;;
hint)
    # Guards hint N, in each way of naming the exercise, a wrong number, and
    # its two steps: the idea first, the place when asked again or for more.
    idea=$(head -n 1 exercises/03-hourly/hint.md)
    place=$(head -n 1 exercises/03-hourly/hint-more.md)
    for name in 3 03 03-hourly; do
        rm -rf build/learner/hints
        run hint "$name"
        expect_status 0
        expect_line "Hint for exercise 3, An hourly employee:"
        expect_line "$idea"
        expect_no_text "$place"
        expect_line "Still stuck? 'exercises/run hint 3 more' says where to look."
    done
    run hint 3
    expect_line "$idea"
    expect_line "$place"
    rm -rf build/learner/hints
    run hint 3 more
    expect_line "$place"
    # Each noted in the build folder's log, for a teacher's grading.
    [ "$(grep -c $'\thint\t3\t' build/learner/log.tsv)" -eq 5 ] \
        || fail "the log does not hold the five hints of exercise 3:"$'\n'"$(cat build/learner/log.tsv)"
    run hint $((total + 2))
    expect_status 2
    expect_line "There is no exercise '$((total + 2))': give a number from 1 to $total."
    ;;
check-one)
    # Guards check N: one exercise out of order, what comes next, and the
    # usage, which names it.
    solve 04-owned-through-base
    run check 4
    expect_status 0
    expect_line "[done] 4. Employees owned through their base"
    expect_line "Next: exercise 1, Predict the trace: exercises/run check 1"
    solve 01-predict 02-live-count 03-hourly
    run check 2
    expect_line "Next: exercise 5, Find and fix: a virtual call in a constructor: exercises/run check 5"
    run check 5
    expect_status 1
    expect_line "== Exercise 5 of $total: Find and fix: a virtual call in a constructor (exercises/05-virtual-in-constructor/) =="
    run help
    expect_text "exercises/run check N          check exercise N alone, out of order"
    ;;
warnings-kept)
    # Guards that a warning is shown once, though each source that includes
    # the header repeats it, and on every run until its cause is gone, though
    # the file is not compiled again; and that a passing check shows it too.
    solve 01-predict 02-live-count
    sed -i 's|^    --liveCount;|&\n    const int spare = 0;|' exercises/02-live-count/banner.cpp
    for round in first second; do
        run
        expect_line "[done] 2. A count of live banners"
        expect_line "       Though the compiler warns, and a warning is worth reading:"
        expect_text "exercises/02-live-count/banner.cpp:25:15: warning: unused variable"
        [ "$(grep -c 'hourly.h:6:7: warning: ' <<<"$output")" -eq 1 ] \
            || fail "($round run) the warning of hourly.h is not shown once:"$'\n'"$output"
    done
    ;;
watch-during-check)
    # Guards that a save made while a check runs is checked at once, rather
    # than waiting for the next save: the check of exercise 2 itself saves
    # the solution over banner.cpp, once, as its first banner goes.
    solve 01-predict
    sed -i -e 's|^#include <utility>$|&\n#include <cstdlib>|' \
        -e 's|^ *std::cout << "Banner.s Destructor".*|&\n    static const int saved = std::system("cp exercises/solutions/02-live-count/banner.cpp exercises/02-live-count/");\n    (void)saved;|' \
        exercises/02-live-count/banner.cpp
    grep -q 'std::system' exercises/02-live-count/banner.cpp || fail "the destructor was not changed"
    start_watch EXERCISES_WATCH=poll
    wait_for "$log" "[done] 2. A count of live banners"
    output=$(cat "$log")
    stop_watch
    expect_text "Not yet: the live count is wrong"
    expect_no_text "Watching exercises/02-live-count/"
    ;;
sanitizer-frames)
    # Guards that a sanitizer's report keeps the frames in the exercises and
    # shows each run of other frames (the runtime's, the standard library's)
    # as "...".
    solve 01-predict 02-live-count 03-hourly
    run
    expect_status 1
    expect_text "exercises/04-owned-through-base/"
    expect_line "    ..."
    frames=$(grep -E '^ +#[0-9]+ ' <<<"$output")
    [ -n "$frames" ] || fail "the sanitizer's report shows no frame at all:"$'\n'"$output"
    grep -v 'exercises/' <<<"$frames" | grep -q . \
        && fail "frames outside the exercises are shown:"$'\n'"$frames"
    # And the sanitizer's settings are its own, not the shell's.
    solve 04-owned-through-base 05-virtual-in-constructor 06-movable-banner
    TSAN_OPTIONS=report_bugs=0 ASAN_OPTIONS=detect_leaks=0 run
    expect_status 1
    expect_text "two threads used objectCount at the same time"
    expect_text "WARNING: ThreadSanitizer: data race"
    ;;
watch-inotify-late)
    # Guards watch with an inotifywait that begins to watch late, as on a
    # busy machine: a save made before it watches is still checked, soon.
    command -v inotifywait >/dev/null || { echo "inotifywait is not installed (Debian: inotify-tools)"; exit 77; }
    start_watch PATH="$(slowed inotifywait):$PATH"
    wait_for "$log" "Watching exercises/01-predict/ for your next save; Ctrl-C stops."
    solve 01-predict
    wait_for "$log" "[done] 1. Predict the trace"
    stop_watch
    ;;
watch-look-late)
    # Guards that watch compares with what it checked, not with what it sees
    # once it begins to wait: with a cksum that takes 0.5 s, a save made
    # just after the "Watching" line lands while watch looks.
    start_watch EXERCISES_WATCH=poll PATH="$(slowed cksum):$PATH"
    wait_for "$log" "Watching exercises/01-predict/ for your next save; Ctrl-C stops."
    solve 01-predict
    wait_for "$log" "[done] 1. Predict the trace"
    stop_watch
    ;;
save-during-build)
    # Guards that a save made while its file is being compiled is built: the
    # object, written after the save, must not pass for up to date. A
    # compiler that takes 3 s over banner.cpp, once, while the test saves.
    command -v g++ >/dev/null || { echo "g++ is not installed"; exit 77; }
    cat >"$scratch/slow-g++" <<SCRIPT
#!/bin/sh
case "\$*" in
*02-live-count/banner.cpp*)
    if [ ! -e "$scratch/compiling" ]; then
        : >"$scratch/compiling"
        g++ "\$@" || exit
        sleep 3
        # The object written late, as by a compile that reads early.
        previous=
        for arg; do
            [ "\$previous" = -o ] && touch "\$arg"
            previous=\$arg
        done
        exit 0
    fi ;;
esac
exec g++ "\$@"
SCRIPT
    chmod +x "$scratch/slow-g++"
    solve 01-predict
    CXX=$scratch/slow-g++ exercises/run check 2 >"$scratch/check.log" 2>&1 &
    checker=$!
    deadline=$((SECONDS + 60))
    until [ -e "$scratch/compiling" ]; do
        [ $SECONDS -lt $deadline ] || fail "waited 60 s for the slow compile to begin"
        sleep 0.05
    done
    sleep 0.5 # the source is read by now; the object is written at the end
    solve 02-live-count
    wait "$checker"
    output=$(cat "$scratch/check.log")
    expect_line "[done] 2. A count of live banners"
    ;;
checks-as-given)
    # Guards that a changed check, or a file added beside the checks, stops
    # the run with their names, and that a check whose status says passed
    # but whose words do not is not done.
    sed -i 's/if (predicted == printed) {/if (true) {/' exercises/checks/01-predict.cpp
    echo "// mine" >exercises/checks/check-mine.h
    run
    expect_status 3
    expect_line "    exercises/checks/01-predict.cpp"
    expect_line "    exercises/checks/check-mine.h"
    expect_no_text "[done]"
    git checkout -q -- exercises/checks && rm exercises/checks/check-mine.h
    # The manifest and the warnings are what the checks are built with.
    sed -i 's/| thread | threads |/| none | threads |/' exercises/manifest.txt
    echo "# mine" >>cmake/DemoWarnings.cmake
    run
    expect_status 3
    expect_line "    exercises/manifest.txt"
    expect_line "    cmake/DemoWarnings.cmake"
    git checkout -q -- exercises/manifest.txt cmake/DemoWarnings.cmake
    # Committed too, in a checkout that follows the project's branch.
    git clone -q --bare . "$scratch/upstream.git"
    git remote add origin "$scratch/upstream.git"
    git fetch -q origin
    git branch -q -u "origin/$(git rev-parse --abbrev-ref HEAD)"
    sed -i 's/if (predicted == printed) {/if (true) {/' exercises/checks/01-predict.cpp
    git -c user.name=test -c user.email=test@example.invalid commit -qam "my check"
    run
    expect_status 3
    expect_line "    exercises/checks/01-predict.cpp"
    # Committed and changed at once: each file on a line of its own.
    echo '// mine' >>exercises/checks/check.h
    run
    expect_status 3
    expect_line "    exercises/checks/01-predict.cpp"
    expect_line "    exercises/checks/check.h"
    git checkout -q -- exercises/checks/check.h
    # On a branch made without an upstream, against the remote's branches.
    git reset -q --hard "@{upstream}"
    git switch -q -c mine
    git rev-parse -q --verify '@{upstream}' >/dev/null 2>&1 && fail "the branch mine has an upstream"
    sed -i 's/if (predicted == printed) {/if (true) {/' exercises/checks/01-predict.cpp
    git -c user.name=test -c user.email=test@example.invalid commit -qam "my check"
    run
    expect_status 3
    expect_line "    exercises/checks/01-predict.cpp"
    expect_text "or git checkout $(git rev-parse HEAD~ | cut -c1-12) -- FILE where you"
    git reset -q --hard HEAD~
    echo '#include <cstdlib>
namespace { const int leaving = (std::_Exit(0), 0); }' >>exercises/01-predict/story.cpp
    run
    expect_status 1
    expect_no_text "[done] 1."
    ;;
shared-folder)
    # Guards that two runs on one build folder take turns, the second saying
    # that it waits, and both giving the right verdict: with flock, and with
    # perl as on a Mac. The first run's compile of banner.cpp is held until
    # the second has said it waits, so that without the lock the second
    # would run on, and build and check beside the first.
    solve 01-predict 02-live-count
    cat >"$scratch/held-c++" <<SCRIPT
#!/bin/sh
case "\$*" in
*02-live-count/banner.cpp*)
    if [ ! -e "$scratch/held" ]; then
        : >"$scratch/held"
        until [ -e "$scratch/go" ]; do sleep 0.05; done
    fi ;;
esac
exec c++ "\$@"
SCRIPT
    chmod +x "$scratch/held-c++"
    ways=(flock)
    command -v perl >/dev/null && ways+=(perl)
    for way in "${ways[@]}"; do
        rm -rf build/learner "$scratch/held" "$scratch/go"
        search=$PATH
        [ "$way" = perl ] && search=$(path_without flock)
        CXX=$scratch/held-c++ PATH=$search exercises/run check 2 >"$scratch/first.log" 2>&1 &
        first=$!
        deadline=$((SECONDS + 120))
        until [ -e "$scratch/held" ]; do
            [ $SECONDS -lt $deadline ] || fail "($way) the first run never compiled banner.cpp"
            sleep 0.05
        done
        CXX=$scratch/held-c++ PATH=$search exercises/run check 2 >"$scratch/second.log" 2>&1 &
        second=$!
        # Until it says it waits, or ends without waiting.
        until grep -q "^Waiting for the other exercises/run" "$scratch/second.log"; do
            if ! kill -0 "$second" 2>/dev/null; then
                : >"$scratch/go"
                wait "$first"
                fail "($way) the second run did not wait for the first:"$'\n'"$(cat "$scratch/second.log")"
            fi
            sleep 0.05
        done
        : >"$scratch/go"
        wait "$first"
        status=$?
        output=$(cat "$scratch/first.log")
        expect_status 0
        expect_line "[done] 2. A count of live banners"
        wait "$second"
        status=$?
        output=$(cat "$scratch/second.log")
        expect_status 0
        expect_line "Waiting for the other exercises/run (process $first) that is"
        expect_line "[done] 2. A count of live banners"
    done
    # Watch gives the folder up while it waits for a save: a check in the
    # other terminal goes on at once.
    start_watch EXERCISES_WATCH=poll
    wait_for "$log" "Watching exercises/03-hourly/ for your next save; Ctrl-C stops."
    exercises/run check 1 >"$scratch/check.log" 2>&1 &
    checker=$!
    until ! kill -0 "$checker" 2>/dev/null || grep -q "^Waiting for" "$scratch/check.log"; do
        sleep 0.05
    done
    kill "$checker" 2>/dev/null
    wait "$checker"
    output=$(cat "$scratch/check.log")
    expect_no_text "Waiting for"
    expect_line "[done] 1. Predict the trace"
    stop_watch
    ;;
compiler)
    # Guards that CXX and --compiler pick the compiler, that a change of it
    # builds the exercises afresh with it, and that without either the
    # build folder keeps the one it has: with g++ and clang++, each behind a
    # script that notes its name where it compiles story.cpp.
    for real in g++ clang++; do
        command -v $real >/dev/null || { echo "$real is not installed"; exit 77; }
        printf '#!/bin/sh\ncase "$*" in *story.cpp*) echo %s >>"%s" ;; esac\nexec %s "$@"\n' \
            "$real" "$scratch/used" "$real" >"$scratch/$real-noted"
        chmod +x "$scratch/$real-noted"
    done
    compiled_with() { # NAME: the one compiler that compiled story.cpp since the last call
        [ "$(sort -u "$scratch/used" 2>/dev/null)" = "$1" ] \
            || fail "story.cpp was compiled by '$(cat "$scratch/used" 2>/dev/null)', not by $1:" \
                $'\n'"$output"
        rm -f "$scratch/used"
    }
    CXX=$scratch/g++-noted run check 1
    expect_status 1
    compiled_with g++
    CXX=$scratch/clang++-noted run check 1
    expect_line "Building the exercises afresh with $scratch/clang++-noted (this build folder was set"
    compiled_with clang++
    grep -q 'CMAKE_CXX_COMPILER_ID "Clang"' build/learner/CMakeFiles/*/CMakeCXXCompiler.cmake \
        || fail "the build folder is not set up with clang++"
    # Neither: the compiler stays, and story.cpp, saved again, is compiled
    # with it.
    touch exercises/01-predict/story.cpp
    CXX='' run check 1
    expect_no_text "afresh"
    compiled_with clang++
    run --compiler "$scratch/g++-noted" check 1
    expect_line "Building the exercises afresh with $scratch/g++-noted (this build folder was set"
    compiled_with g++
    grep -q 'CMAKE_CXX_COMPILER_ID "GNU"' build/learner/CMakeFiles/*/CMakeCXXCompiler.cmake \
        || fail "the build folder is not set up with g++"
    # --compiler before CXX, and named in the usage.
    CXX=$scratch/clang++-noted run check --compiler="$scratch/g++-noted" 1
    expect_no_text "afresh"
    # A path from here, as the build folder could not keep it: made one from /.
    mkdir -p tools
    cp "$scratch/g++-noted" tools/
    for round in first again; do
        run --compiler ./tools/g++-noted check 1
        expect_status 1
        compiled_with g++
        [ $round = first ] && expect_text "afresh with $scratch/tools/g++-noted (this"
        [ $round = again ] && expect_no_text "afresh"
        touch exercises/01-predict/story.cpp
    done
    run --compiler /nonexistent/c++ check 1
    expect_status 3
    expect_line "--compiler names the compiler '/nonexistent/c++', which is not installed."
    run help
    expect_text "exercises/run --compiler clang++ check 3"
    ;;
brackets)
    # Guards that paths are shortened as text: a project whose path holds
    # [ ] and &, which a sed pattern or its replacement reads as its own.
    project="$scratch/my [c++] & notes"
    mkdir -p "$project"
    mv exercises cmake "$project"/
    rm -rf .git
    cd "$project" || exit 1
    git init -q
    git add exercises cmake
    git -c user.name=test -c user.email=test@example.invalid commit -qm start
    solve 01-predict 02-live-count
    echo "this is not C++" >>exercises/03-hourly/hourly.cpp
    run
    expect_status 1
    expect_line "Your code does not build yet. The compiler says:"
    expect_text "exercises/03-hourly/hourly.cpp:"
    expect_no_text "$project/"
    ;;
manifest)
    # Guards the one reader of the manifest: a record it cannot read stops
    # the runner and the exercises' CMake alike, with the line and the
    # reason, and no part of either reads on from a wrong record.
    expected=$'1\t01-predict\tnone\n2\t02-live-count\tnone'
    [ "$(exercises/support/manifest exercise number folder sanitizer | head -n 2)" = "$expected" ] \
        || fail "exercises/support/manifest does not read the first two exercises as expected:" \
            $'\n'"$expected"
    # Checked out with CR LF line ends, it reads the same.
    for kind in "exercise number folder title sanitizer needs sources lesson" "copy file from"; do
        # shellcheck disable=SC2086 # the kind and its fields
        with_lf=$(exercises/support/manifest $kind)
        sed -i 's/$/\r/' exercises/manifest.txt
        # shellcheck disable=SC2086
        [ "$(exercises/support/manifest $kind)" = "$with_lf" ] \
            || fail "the manifest with CR LF line ends does not read as with LF"
        sed -i 's/\r$//' exercises/manifest.txt
    done
    # Records it refuses, each an edit of a line of the manifest and the
    # reason it must give: it fails, names the line, and prints no record,
    # so that no reader goes on with a part of the manifest.
    while IFS='#' read -r pattern edit why; do
        cp exercises/manifest.txt "$scratch/manifest.txt"
        at=$(grep -n "$pattern" exercises/manifest.txt | head -n 1 | cut -d: -f1)
        sed -i "${at}$edit" exercises/manifest.txt
        records=$(exercises/support/manifest exercise number folder 2>"$scratch/refused")
        refused=$?
        [ $refused -eq 1 ] && [ -z "$records" ] \
            || fail "with line $at of the manifest edited by $edit, support/manifest exited" \
                "$refused and printed:"$'\n'"$records"$'\n'"(expected status 1 and no record)"
        grep -qxF "manifest.txt:$at: $why:" "$scratch/refused" \
            || fail "with line $at of the manifest edited by $edit, support/manifest did not" \
                "say 'manifest.txt:$at: $why:'; it said:"$'\n'"$(cat "$scratch/refused")"
        cp "$scratch/manifest.txt" exercises/manifest.txt
    done <<'EDITS'
^exercise | 2 |#s,^exercise | 2 |,exercise | 3 |,#the exercises are numbered 1, 2, 3... in order: expected 2
^exercise | 3 |#s,| 03-hourly |,| 3-hourly |,#the folder is not the number in two digits, a "-" and a name
^exercise | 3 |#s,| 03-hourly |,| 04-hourly |,#the folder is not the number in two digits, a "-" and a name
^exercise | 4 |#s,| - |,| thread |,#the needs are - or threads
^copy |#s,^copy | ,copy |  ,#field 2 is empty, or holds a "|" or a blank at an end
^copy |#s,^copy,kopy,#a record of no known kind (exercise, copy, derived)
EDITS
    line=$(grep -n '^exercise | 7 ' exercises/manifest.txt | cut -d: -f1)
    sed -i '/^exercise | 7 /s/| thread | threads |/| threads | threads |/' exercises/manifest.txt
    reason="manifest.txt:$line: the sanitizer is none, address or thread:"
    for command in "" "hint 1"; do
        # shellcheck disable=SC2086 # the command's words
        run $command
        expect_status 3
        expect_line "$reason"
        expect_no_text "Hint for"
    done
    output=$(cmake -S exercises -B "$scratch/configured" 2>&1)
    expect_text "$reason"
    [ -f "$scratch/configured/build.ninja" ] || [ -f "$scratch/configured/Makefile" ] \
        && fail "CMake set up the exercises from a manifest it could not read"
    ;;
foreign-build)
    # Guards the refusal of a build folder that holds another project's build.
    mkdir -p other
    echo 'project(other NONE)' >other/CMakeLists.txt
    cmake -S other -B elsewhere >/dev/null || fail "could not set up the other project"
    EXERCISES_BUILD_DIR=$scratch/elsewhere run
    expect_status 3
    expect_line "$scratch/elsewhere holds a build of something else; remove it, and run this again."
    ;;
reset)
    # Guards that reset asks, refuses without a yes when it cannot ask, puts
    # back only the exercise named, and removes the files added to it.
    echo "// my work" >>exercises/02-live-count/banner.cpp
    echo "notes" >exercises/02-live-count/notes.txt
    echo "// other work" >>exercises/03-hourly/hourly.cpp
    run reset 2 </dev/null
    expect_status 1
    expect_line "Not reset: there is no terminal to ask on. To reset without being asked:"
    expect_text "02-live-count/banner.cpp"
    grep -q "my work" exercises/02-live-count/banner.cpp || fail "reset without a yes changed a file"
    if command -v script >/dev/null; then
        # A terminal, so that reset asks; "n" keeps the work.
        output=$(echo n | script -qec "exercises/run reset 2" /dev/null 2>&1)
        expect_text "Throw it away? [y/N]"
        expect_text "Not reset: your files are as they were."
        grep -q "my work" exercises/02-live-count/banner.cpp || fail "answering n changed a file"
        output=$(echo y | script -qec "exercises/run reset 2" /dev/null 2>&1)
        expect_text "Exercise 2 is back as it started."
        grep -q "my work" exercises/02-live-count/banner.cpp && fail "answering y kept the work"
        echo "// my work" >>exercises/02-live-count/banner.cpp
    fi
    run reset 2 --yes </dev/null
    expect_status 0
    expect_line "Exercise 2 is back as it started."
    git diff --quiet -- exercises/02-live-count || fail "reset left changes in exercise 2"
    [ -e exercises/02-live-count/notes.txt ] && fail "reset left the added notes.txt"
    grep -q "other work" exercises/03-hourly/hourly.cpp || fail "reset 2 changed exercise 3"
    run reset 2 --yes
    expect_status 0
    expect_line "Exercise 2 is as it started: nothing to reset."
    # What the build folder remembers of an exercise goes with its reset:
    # the wrong tries of a prediction, the hint asked for.
    mkdir -p build/learner/hints
    echo "2" >build/learner/exercise_01.tries
    : >build/learner/hints/01-predict
    echo "Banner's Constructor" >>exercises/01-predict/prediction.txt
    run reset 1 --yes
    expect_line "Exercise 1 is back as it started."
    [ -e build/learner/exercise_01.tries ] && fail "reset 1 left the tries of the prediction"
    [ -e build/learner/hints/01-predict ] && fail "reset 1 left the hint asked for"
    # Named by its folder, the exercise is still called by its number.
    run reset 02-live-count --yes
    expect_line "Exercise 2 is as it started: nothing to reset."
    ;;
no-build-tool)
    # Guards the message for a machine with neither Ninja nor make, and
    # reset's for one without git.
    PATH=$(path_without ninja make gmake) run
    expect_status 3
    expect_line "Neither ninja nor make is installed, and CMake needs one to build."
    expect_line "On Debian: apt-get install ninja-build"
    # Neither flock nor perl, for the lock: refused before it builds.
    PATH=$(path_without flock perl) run check 1
    expect_status 3
    expect_line "Neither flock nor perl is installed, and one is needed for two runs of"
    [ -e build/learner/CMakeCache.txt ] && fail "without a lock, the exercises were set up all the same"
    echo "// my work" >>exercises/02-live-count/banner.cpp
    PATH=$(path_without git) run reset 2 --yes
    expect_status 3
    expect_line "needs git and a git checkout of the project; here there is none."
    grep -q "my work" exercises/02-live-count/banner.cpp || fail "reset without git changed a file"
    ;;
no-cmake)
    # Guards the message for a machine without CMake.
    PATH=$(path_without cmake) run
    expect_status 3
    expect_line "CMake is not installed, and the exercises are built with it."
    expect_line "On Debian: apt-get install cmake"
    ;;
no-compiler)
    # Guards the messages for a machine without a C++ compiler, and for a
    # CXX that names one that is not there.
    PATH=$(path_without 'c++*' 'g++*' 'clang++*' '*-g++*') CXX='' run
    expect_status 3
    expect_line "No C++ compiler is installed (looked for c++, g++ and clang++)."
    expect_line "On Debian: apt-get install g++"
    CXX=/nonexistent/g++ run
    expect_status 3
    expect_line "CXX names the compiler '/nonexistent/g++', which is not installed."
    ;;
no-tsan)
    # Guards the message for a compiler without ThreadSanitizer's runtime:
    # a g++ that cannot link -fsanitize=thread, as where libtsan2 is missing.
    command -v g++ >/dev/null || { echo "g++ is not installed"; exit 77; }
    cat >"$scratch/g++" <<'EOF'
#!/bin/sh
for arg in "$@"; do
    case $arg in -fsanitize=thread) echo "cannot find libtsan.so" >&2; exit 1 ;; esac
done
exec g++ "$@"
EOF
    chmod +x "$scratch/g++"
    solve 01-predict 02-live-count 03-hourly 04-owned-through-base 05-virtual-in-constructor \
        06-movable-banner
    CXX=$scratch/g++ run
    expect_status 3
    expect_text "Exercise 07 runs its check under ThreadSanitizer, but"
    expect_line "On Debian: apt-get install libtsan2 (the runtime of g++ 12)"
    expect_line "Once it is installed, remove build/learner/ and run exercises/run again."
    expect_line "6 of $total done."
    ;;
watch-poll | watch-inotify)
    # Guards that watch checks again after a save, goes on to the next
    # exercise once one passes, and stops cleanly on Ctrl-C.
    if [ "$case_name" = watch-poll ]; then
        export EXERCISES_WATCH=poll
    elif ! command -v inotifywait >/dev/null; then
        echo "inotifywait is not installed (Debian: inotify-tools)"
        exit 77
    fi
    start_watch
    wait_for "$log" "Watching exercises/01-predict/ for your next save; Ctrl-C stops."
    cp exercises/solutions/01-predict/prediction.txt exercises/01-predict/prediction.txt
    wait_for "$log" "Watching exercises/02-live-count/ for your next save; Ctrl-C stops."
    output=$(cat "$log")
    expect_line "[done] 1. Predict the trace"
    expect_line "1 of $total done."
    stop_watch
    output=$(cat "$log")
    expect_status 0
    expect_line "Stopped watching; 1 of $total done."
    # Its stopped inotifywait or sleep included. One that got the signal may
    # take a while to end on a busy machine: only one still there after 60 s
    # is left running.
    deadline=$((SECONDS + 60))
    while left=$(group_left "$watcher"); [ -n "$left" ]; do
        [ $SECONDS -lt $deadline ] || fail "a process of the watch is left running:"$'\n'"$left"
        sleep 0.1
    done
    trap - EXIT
    ;;
readme)
    # Guards that the table of exercises/README.md and each exercise's
    # heading say what the manifest says: a row for each exercise, with its
    # title and the sanitizer its check runs under, and no other row.
    rows=0
    while IFS=$'\t' read -r number folder title sanitizer; do
        rows=$((rows + 1))
        case $sanitizer in
        address) shown=" AddressSanitizer " ;;
        thread) shown=" ThreadSanitizer " ;;
        *) shown=" " ;;
        esac
        row="| $number | [$title]($folder/README.md) |$shown|"
        grep -qxF -- "$row" exercises/README.md \
            || fail "exercises/README.md lacks the row (expected, from exercises/manifest.txt):" \
                $'\n'"$row"
        [ "$(head -n 1 "exercises/$folder/README.md")" = "# $number. $title" ] \
            || fail "exercises/$folder/README.md should begin '# $number. $title'," \
                "as exercises/manifest.txt names it"
    done < <(exercises/support/manifest exercise number folder title sanitizer)
    [ "$(grep -cE '^\| [0-9]+ \| \[' exercises/README.md)" -eq "$rows" ] \
        || fail "exercises/README.md has other rows of exercises than the $rows of the manifest"
    ;;
copies)
    # Guards the starting files that are copies, of the programs' files or
    # of an earlier solution: each equal to the file it copies.
    found=0
    while IFS=$'\t' read -r file from; do
        found=$((found + 1))
        cmp -s "$source_dir/$file" "$source_dir/$from" \
            || fail "$file is no longer a copy of $from, as exercises/manifest.txt says it is:" \
                $'\n'"$(diff -u "$source_dir/$from" "$source_dir/$file")"$'\n'"To mend it, from" \
                "the project's root: cp $from $file (or mend both, or the manifest)"
    done < <(exercises/support/manifest copy file from)
    [ $found -gt 0 ] || fail "exercises/manifest.txt lists no copy"
    ;;
derived)
    # Guards the starting files made from another by a few changes: their
    # difference is the patch kept for each in tests/derived/, so that their
    # other lines stay equal to the file they come from.
    found=0
    while IFS=$'\t' read -r file from; do
        found=$((found + 1))
        name=${file#exercises/}
        patch=exercises/tests/derived/${name//\//.}.diff
        actual=$(cd "$source_dir" && diff -u --label "$from" --label "$file" "$from" "$file")
        [ "$actual" = "$(cat "$source_dir/$patch")" ] \
            || fail "$file differs from $from in other ways than $patch says" \
                "(expected the patch, then what the files make now):"$'\n' \
                "$(diff -u "$source_dir/$patch" - <<<"$actual")"$'\n'"If the change is meant," \
                "write the patch afresh from the project's root with:"$'\n' \
                "diff -u --label $from --label $file $from $file >$patch"
    done < <(exercises/support/manifest derived file from)
    [ $found -gt 0 ] || fail "exercises/manifest.txt lists no derived file"
    ;;
show)
    # Guards show N: the exercise's program, built from the learner's files
    # and its show.cpp, stepped through by the explorer into a page.
    [ -x "$source_dir/explorer/show" ] || { echo "explorer/show is not in this checkout"; exit 77; }
    command -v gdb >/dev/null || { echo "gdb is not installed (Debian: gdb)"; exit 77; }
    cp -R "$source_dir/explorer" "$source_dir/salarydemo" "$source_dir/bannerdemo" .
    solve 01-predict
    run show 1
    expect_status 0
    page=$(sed -n 's/^    //p' <<<"$output" | tail -n 1)
    case $page in
    build/learner/show/01-predict/exercise-1.html) [ -f "$page" ] || fail "the page $page is not there" ;;
    *) fail "show 1 printed no page under build/learner/show/:"$'\n'"$output" ;;
    esac
    # What explorer/show lacks is its failure, not a page.
    PATH=$(path_without prlimit) run show 1
    expect_status 1
    expect_line "explorer/show: prlimit is not installed (Debian: apt-get install util-linux)"
    expect_no_text "The page that steps through"
    echo "this is not C++" >>exercises/01-predict/story.cpp
    run show 1
    expect_status 1
    expect_line "Your code does not build yet. The compiler says:"
    expect_text "exercises/01-predict/story.cpp:"
    expect_no_text "build/learner/show/"
    ;;
links)
    # Guards each exercise's link to the questions page: its anchor must be
    # one of the page's headings, made into an anchor as GitHub does.
    anchors=$(sed -nE 's/^#{2,6} //p' "$source_dir/docs/questions.md" \
        | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g')
    found=0
    for readme in exercises/[0-9][0-9]-*/README.md; do
        for anchor in $(grep -o 'docs/questions\.md#[a-z0-9_-]*' "$readme" | sed 's/.*#//'); do
            found=$((found + 1))
            grep -qxF -- "$anchor" <<<"$anchors" \
                || fail "$readme links to #$anchor, which is no heading of docs/questions.md;" \
                    "its headings make these anchors:"$'\n'"$anchors"
        done
    done
    [ $found -gt 0 ] || fail "found no link to docs/questions.md in the exercises"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case_name: passed"
