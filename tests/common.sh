# Shared by the test scripts: the transcript a program of this platform
# writes, and a difference shown the same way everywhere.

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
