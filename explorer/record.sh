#!/usr/bin/env bash
# Records the trace of each program under gdb:
#   record.sh GDB SOURCE_DIR OUT_DIR NAME=PROGRAM...
# writes OUT_DIR/NAME.trace.js for each; PROGRAM is the recorder's own
# unoptimised build of NAME.
set -euo pipefail
gdb=$1 root=$2 out=$3
shift 3
for pair in "$@"; do
    name=${pair%%=*} program=${pair#*=}
    rm -f "$out/$name.trace.js"
    "$gdb" -batch -nx -x "$root/explorer/record_format1.py" \
        -ex "python record('$root', '$name', '$root/README.md', '$out/$name.trace.js')" \
        "$program" >"$out/$name.gdb.log" 2>&1 || true
    # gdb's exit status does not tell whether the script failed; the file does.
    if [ ! -s "$out/$name.trace.js" ]; then
        echo "Recording $name failed; gdb said:" >&2
        tail -n 20 "$out/$name.gdb.log" >&2
        exit 1
    fi
    rm -f "$out/$name.gdb.log"
done
