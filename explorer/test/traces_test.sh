#!/usr/bin/env bash
# Records both traces again and compares them with the committed ones:
#   traces_test.sh GDB SOURCE_DIR BUILD_DIR NAME=PROGRAM...
# Exit status 77 means this machine cannot record them.
set -uo pipefail
gdb=$1 root=$2 build=$3
shift 3
if ! "$gdb" -batch -nx -ex run --args /bin/true >/dev/null 2>&1; then
    echo "gdb cannot run a program here (no ptrace?), so the traces cannot be recorded"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$root/explorer/record.sh" "$gdb" "$root" "$scratch" "$@" >/dev/null || exit 1
status=0
for pair in "$@"; do
    name=${pair%%=*}
    committed=$root/explorer/$name.trace.json
    if ! diff -u "$committed" "$scratch/$name.trace.json"; then
        echo "The trace recorded now (+) differs from the committed $committed (-)."
        echo "If the change in the program or the recorder is intended, record again with"
        echo "  cmake --build $build --target explorer-traces"
        echo "and commit the new trace."
        status=1
    fi
done

exit $status
