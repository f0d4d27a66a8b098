#!/usr/bin/env bash
# The oracle over everything it can check: the recorder's own programs, every
# textbook example that builds alone (Debian's c++-annotations package) and
# SEEDS generated programs (200), JOBS at once (4):
#   bench/oracle.sh [SEEDS] [JOBS]
# It prints each difference the known list does not hold, and writes the
# figures (programs, steps checked, differences, time) to
# bench/results/oracle.json, from which docs/generate.py writes those of
# bench/README.md. It needs what explorer/show needs, and Python 3.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
python3 -B "$root/explorer/test/oracle/corpus.py" --programs --textbook all --seeds "${1:-200}" \
    --jobs "${2:-4}" --results "$root/bench/results/oracle.json"
