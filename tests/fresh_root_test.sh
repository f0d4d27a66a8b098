#!/usr/bin/env bash
# The README's lines on a fresh Debian 12: builds a root with mmdebstrap, of
# only the packages every Debian has (as a container's base image holds),
# clones the project into it, and runs there each line as the README has it
# (.ci/learner.sh, then .ci/quick-start.sh, their lines below their comment),
# each timed and reported. After the learner's line alone, explorer/show
# must record a program and exercises/run must check an exercise. The
# development container sets up with the quick start's first line: its
# devcontainer.json must say so. Needs root, for mmdebstrap and chroot, and
# the network to Debian's mirror and npm's registry.
#
#   fresh_root_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
top=$1 work=$2
root=$work/root
project=/root/project

# Microseconds since the epoch, whatever the locale's decimal point.
now() {
    echo "${EPOCHREALTIME/[.,]/}"
}

# Where a line failed: what to mend, and where the evidence is kept.
give_up() {
    echo "FAIL fresh-root: a line above failed on a fresh Debian 12; the README's lines are" \
        ".ci/learner.sh and .ci/quick-start.sh. Mend what its log shows, or the line; $work keeps" \
        "the root and each log"
    exit 1
}

failed=0
# Runs COMMAND..., its output in WORK_DIR/NUMBER.log, and reports it as
# WHAT: its time, and where it failed its log's end.
step=0
run_step() { # WHAT COMMAND...
    local what=$1 start status
    shift
    step=$((step + 1))
    start=$(now)
    "$@" >"$work/$step.log" 2>&1 </dev/null
    status=$?
    local took=$((($(now) - start + 500000) / 1000000))
    if [ $status -eq 0 ]; then
        echo "passed in $took s: $what"
    else
        echo "FAILED in $took s, status $status: $what"
        echo "  its last lines, of $work/$step.log:"
        tail -n 40 "$work/$step.log" | sed 's/^/  | /'
        failed=1
    fi
    return $status
}

# Runs the shell line LINE in the project's clone in the root, with /proc,
# /dev and /sys of a mount namespace of its own, which ends with it, and the
# environment of a login as root; CI, where set, goes in as CI sets it.
in_root() { # LINE
    unshare --mount --pid --fork --kill-child -- sh -c '
        mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev" && mount --rbind /sys "$1/sys" \
            && exec chroot "$1" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
                LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                ${CI:+CI="$CI"} bash -c "cd \"\$0\" && $2" "$3"' sh "$root" "$1" "$project"
}

# The lines of a file of .ci/ below its comment, as the README shows them.
lines_of() { # FILE
    awk 'below || !/^#/ { below = 1; print }' "$top/$1"
}

# The container's set-up command, as devcontainer.json gives it.
container_setup=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["onCreateCommand"])' \
    "$top/.devcontainer/devcontainer.json")
install_line=$(lines_of .ci/quick-start.sh | head -n 1)
if [ "$container_setup" != "${install_line%% *}" ]; then
    echo "FAIL fresh-root: .devcontainer/devcontainer.json's onCreateCommand is '$container_setup', not the" \
        "quick start's install line, '${install_line%% *}' (.ci/quick-start.sh): give both the one set-up script"
    exit 1
fi

rm -rf "$work" && mkdir -p "$work" || exit 1
run_step "a fresh Debian 12 root of the essential packages and apt (mmdebstrap --variant=minbase)" \
    mmdebstrap --variant=minbase --mode=root bookworm "$root" || give_up
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine adds to Debian's, which the
# root's ca-certificates takes in as it is installed: where the network is
# reached through a proxy that signs with its own, so is the registry of npm.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates" && cp /usr/local/share/ca-certificates/*.crt "$_"
fi
run_step "the project cloned into it, at $project" git clone --quiet --no-hardlinks "$top" "$root$project" \
    || give_up

while read -r line; do
    run_step "$line" in_root "$line" || give_up
done < <(lines_of .ci/learner.sh)
# What the learner's line alone must be enough for: a page of a program of
# one's own, and an exercise's check, not yet solved (status 1, not 3 for a
# tool missing).
cat >"$root/root/shapes.cpp" <<'EOF'
#include <iostream>

struct Square {
    int side = 2;
    ~Square() { std::cout << "gone" << std::endl; }
};

int main() {
    Square square;
    std::cout << square.side * square.side << std::endl;
}
EOF
run_step "explorer/show /root/shapes.cpp, after the learner's line alone, writes a page" \
    in_root 'page=$(explorer/show /root/shapes.cpp | tail -n 1) && test -s "$page" && echo "$page"'
run_step "exercises/run check 2, after the learner's line alone, says not yet (status 1)" \
    in_root 'exercises/run check 2; test $? -eq 1'

while read -r line; do
    run_step "$line" in_root "$line" || give_up
done < <(lines_of .ci/quick-start.sh)

# The test command passes with a test skipped: each must have run, but
# packages.debian, which checks the Debian names of tools only other
# presets install, and skips those it cannot find, and the oracle on the
# textbook's examples, whose package only the explorer preset installs.
run_step "every test of the test command ran, but packages.debian and explorer.oracle.textbook" python3 -c '
import sys, xml.etree.ElementTree as tree
skipped = [case.get("name") for case in tree.parse(sys.argv[1]).iter("testcase")
           if case.get("status") == "notrun"
           and case.get("name") not in ("packages.debian", "explorer.oracle.textbook")]
print("skipped:", " ".join(skipped) or "none")
sys.exit(1 if skipped else 0)' "$root$project/build/test/Testing/junit.xml"

[ $failed -eq 0 ] || give_up
rm -rf "$root"
echo "Every line passed on a fresh Debian 12 (each log is kept in $work)"
