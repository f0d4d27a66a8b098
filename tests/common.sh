# Shared by the test scripts: the transcript a program of this platform
# writes, the line it writes when its output fails, a difference shown the
# same way everywhere, how a case without its tool ends, and the blocks of a
# Markdown file that follow a marker.

# Writes GOLDEN as PLATFORM's text stream writes it: on Windows every
# newline becomes CR LF, and nothing else changes.
platform_text() { # PLATFORM GOLDEN
    if [ "$1" = windows ]; then
        sed 's/$/\r/' "$2"
    else
        cat "$2"
    fi
}

# Prints a unified difference, expected side first, each side labelled.
show_difference() { # EXPECTED_FILE EXPECTED_LABEL ACTUAL_FILE ACTUAL_LABEL
    diff -u --label "expected: $2" --label "actual: $4" "$1" "$3"
}

# What strerror says of ENOSPC, the error a full disk gives a write.
disk_full_reason="No space left on device"

# The one line PROGRAM writes to standard error when writing standard output
# fails for REASON (strerror's text); the README shows it too.
write_error_line() { # PROGRAM REASON
    printf '%s: write error: %s\n' "$1" "$2"
}

# A case this machine lacks a tool for: skipped with REASON, the last line
# the test writes, which the end of the test run repeats; but failed under
# CI (the environment variable CI set), which must not pass without it.
cannot_run() { # REASON
    if [ -n "${CI:-}" ]; then
        echo "FAIL: $1 (and CI is set, where every case must run)" >&2
        exit 1
    fi
    echo "$1" >&2
    exit 77
}

# The documentation scripts read the Markdown file $doc with these.

# Prints each line of the code block (without its fences) or the table
# that starts on the line after line LINE, as "DOC_LINE<TAB>TEXT"; fails if
# none does.
numbered_block_after_line() { # LINE
    awk -v start="$(($1 + 1))" '
        NR < start { next }
        NR == start {
            if ($0 ~ /^```/) { inside = "code"; next }
            if ($0 ~ /^\|/) { inside = "table"; print NR "\t" $0; next }
            exit
        }
        inside == "code" { if ($0 ~ /^```/) { closed = 1; exit } print NR "\t" $0; next }
        inside == "table" { if ($0 !~ /^\|/) { closed = 1; exit } print NR "\t" $0 }
        END { exit !(closed || inside == "table") }
    ' "$doc"
}

# The line of DOC that is exactly MARKER.
marker_line() { # MARKER
    grep -nxF -m1 -- "$1" "$doc" | cut -d: -f1
}

# Prints the block after the line that is exactly MARKER, numbered.
numbered_block_after() { # MARKER
    local line
    line=$(marker_line "$1")
    [ -n "$line" ] && numbered_block_after_line "$line"
}
