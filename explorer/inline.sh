#!/usr/bin/env bash
# Writes one step-through page that opens from file://: explorer/page.html
# with the styles, the trace, the notes and the scripts inline.
#   explorer/inline.sh [--notes NOTES.json] [--header HEADER.html] TRACE.json PAGE.html
# explorer/show writes every learner's page with it, and explorer/pages.sh
# the shipped ones, so that a trace reaches a page one way only: as a JSON
# data element, every < in it written \u003c, so that no text of the
# program can end the element. HEADER.html, a <header> of the page's own,
# takes the place of the template's. The page loads nothing else, which
# spares the browser a file read per script before the first step.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The page's scripts, in the order they run: each part uses the ones
# before it.
scripts="read.js replay.js dom.js words.js state.js listing.js picture.js cards.js output.js controls.js"

usage() {
    echo "usage: explorer/inline.sh [--notes NOTES.json] [--header HEADER.html] TRACE.json PAGE.html" >&2
    exit 2
}
notes="" header=""
while [ $# -gt 2 ]; do
    case $1 in
        --notes) notes=$2; shift 2 ;;
        --header) header=$2; shift 2 ;;
        *) usage ;;
    esac
done
[ $# -eq 2 ] || usage
trace=$1 page=$2
for file in "$trace" $notes $header; do
    [ -r "$file" ] || { echo "explorer/inline.sh: cannot read $file" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed 's/</\\u003c/g' "$trace" >"$scratch/trace.json"
[ -z "$notes" ] || sed 's/</\\u003c/g' "$notes" >"$scratch/notes.json"
: >"$scratch/header.html"
[ -z "$header" ] || cp "$header" "$scratch/header.html"
awk -v dir="$here" -v scratch="$scratch" -v own="$header" -v notes="$notes" -v scripts="$scripts" '
    BEGIN { count = split(scripts, script, " ") }
    function copy(file,   line) {
        while ((getline line < file) > 0) print line
        close(file)
    }
    function element(opening, file, closing) {
        print opening
        copy(file)
        print closing
    }
    /^[ \t]*<!-- styles -->[ \t]*$/ { element("<style>", dir "/explorer.css", "</style>"); next }
    /^[ \t]*<!-- data -->[ \t]*$/ {
        element("<script type=\"application/json\" id=\"explorer-trace\">", scratch "/trace.json", "</script>")
        if (notes != "") element("<script type=\"application/json\" id=\"explorer-notes\">", scratch "/notes.json", "</script>")
        next
    }
    /^[ \t]*<!-- script -->[ \t]*$/ {
        for (i = 1; i <= count; i++) element("<script>", dir "/" script[i], "</script>")
        next
    }
    /^[ \t]*<!-- header -->[ \t]*$/ { skipping = own != ""; if (skipping) copy(scratch "/header.html"); next }
    /^[ \t]*<!-- \/header -->[ \t]*$/ { skipping = 0; next }
    !skipping { print }
' "$here/page.html" >"$scratch/page.html"
mv "$scratch/page.html" "$page"
