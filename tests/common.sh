# Shared by the test scripts: the transcript a program of this platform
# writes, the line it writes when its output fails, and a difference shown
# the same way everywhere.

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
