#!/usr/bin/env bash
# Records the trace of each shipped program under gdb:
#   record.sh GDB SOURCE_DIR OUT_DIR NAME=PROGRAM...
# writes OUT_DIR/NAME.trace.json for each and says whether it changed;
# PROGRAM is the recorder's own unoptimised build of NAME. A recording that
# fails leaves the trace there as it was, and nothing else behind. The
# pages are written from the traces by pages.sh.
set -euo pipefail
gdb=$1 root=$2 out=$3
shift 3
source "$(dirname "${BASH_SOURCE[0]}")/json.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for pair in "$@"; do
    name=${pair%%=*} program=${pair#*=}
    json_object program "$(json_string "$name")" roots "$(json_array "$(json_string "$root/$name")")" \
        base "$(json_string "$root")" out "$(json_string "$scratch/$name.json")" >"$scratch/$name.config"
    "$gdb" -batch -nx -x "$root/explorer/record.py" -ex "python record('$scratch/$name.config')" \
        "$program" >"$scratch/$name.log" 2>&1 </dev/null || true
    # gdb's exit status does not tell whether the script failed; the file does.
    if [ ! -s "$scratch/$name.json" ]; then
        echo "Recording $name failed, and $out/$name.trace.json is left as it was; gdb said:" >&2
        tail -n 20 "$scratch/$name.log" >&2
        exit 1
    fi
    trace=$out/$name.trace.json
    if cmp -s "$scratch/$name.json" "$trace"; then
        echo "$trace: unchanged"
    else
        mv "$scratch/$name.json" "$trace"
        echo "$trace: written, changed ($(grep -c '^{"at":' "$trace") steps, $(wc -c <"$trace") bytes)"
    fi
done
