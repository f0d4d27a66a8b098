# What the runner's tests and watch_latency.sh share, sourced by both: a
# scratch copy of the exercises, solutions laid over it, and waiting for
# what the runner prints. The sourcing script defines fail MESSAGE.

# A copy of the exercises, with the cmake/ they take their warnings from.
copy_exercises() { # SOURCE_DIR SCRATCH
    cp -R "$1/exercises" "$1/cmake" "$2"
}

# Lays the reference solutions over the learner's files, in the scratch copy.
solve() { # FOLDER...
    local folder
    for folder in "$@"; do
        cp exercises/solutions/"$folder"/* exercises/"$folder"/
    done
}

# Returns once the text is in the file; fails after 60 s, showing the file.
# Looks often, so that watch_latency.sh's times are not rounded up.
wait_for() { # FILE TEXT
    local deadline=$((SECONDS + 60))
    until grep -qsF -- "$2" "$1"; do
        [ $SECONDS -lt $deadline ] \
            || fail "waited 60 s for '$2'; exercises/run printed:"$'\n'"$(cat "$1")"
        sleep 0.01
    done
}
