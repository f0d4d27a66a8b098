#!/usr/bin/env bash
# Writes the shipped programs' pages from their committed traces, by the
# inliner explorer/show uses, or with --check says which committed page
# differs from what it would write:
#   explorer/pages.sh [--check] NAME...
# Each page is explorer/NAME.html: explorer/page.html with the styles, the
# scripts, NAME.trace.json and the notes and header in explorer/notes/
# inline, one file, as explorer/show writes a learner's page.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for name in "$@"; do
    "$here/inline.sh" --notes "$here/notes/$name.json" --header "$here/notes/$name.header.html" \
        "$here/$name.trace.json" "$scratch/$name.html"
    page=$here/$name.html
    if cmp -s "$scratch/$name.html" "$page"; then
        $check || echo "$page: unchanged"
    elif $check; then
        echo "explorer/$name.html differs from what explorer/pages.sh writes from explorer/$name.trace.json," \
            "its notes and header in explorer/notes/, page.html and the page's scripts and styles; write it again with" \
            "cmake --build build/test --target explorer-pages (or explorer/pages.sh $name), and commit it."
        diff -u "$page" "$scratch/$name.html" | head -n 20
        status=1
    else
        mv "$scratch/$name.html" "$page"
        echo "$page: written ($(wc -c <"$page") bytes)"
    fi
done
exit $status
