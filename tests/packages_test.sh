#!/usr/bin/env bash
# Checks that each Debian package cmake/DemoPackages.cmake names, for the
# messages about a missing tool, brings the file that tool's check needs:
# dpkg must say that the package, or one it depends on, owns it. Tools not
# installed here cannot be checked; then the test says which and is skipped.
#
#   packages_test.sh CMAKE SOURCE_DIR
set -u
cmake=$1 source=$2
table=cmake/DemoPackages.cmake

command -v dpkg >/dev/null || {
    echo "dpkg is not installed: this is no Debian system, whose packages the messages name" >&2
    exit 77
}

# The file a compiler would use, or nothing where it has none.
compiler_file() { # COMPILER ARGS...
    local file
    file=$("$@" 2>/dev/null) && [[ $file == /* ]] && [ -e "$file" ] && echo "$file"
}

# The header a compiler finds for #include <HEADER>, or nothing.
header_file() { # HEADER COMPILER ARGS...
    local header=$1
    shift
    echo "#include <$header>" | "$@" -x c++ -M - 2>/dev/null | tr ' \\' '\n\n' | grep -m1 "/$header\$"
}

# The file each tool's check needs, as this machine has it; nothing where
# it is missing.
file_of() { # TOOL
    case $1 in
    clang++ | clang-format | clang-tidy | wine | strace | valgrind | gdb | node | mmdebstrap | git) command -v "$1" ;;
    chromium) command -v chromium || command -v chromium-browser ;;
    # Debian's; another one first on PATH (a pyenv's, say) is no package's.
    python3) [ -x /usr/bin/python3 ] && echo /usr/bin/python3 ;;
    wine64) [ -e /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64 ;;
    textbook) [ -d /usr/share/doc/c++-annotations/examples/yo ] && echo /usr/share/doc/c++-annotations/examples/yo ;;
    mingw-g++) command -v x86_64-w64-mingw32-g++-posix ;;
    clang-sanitizers)
        command -v clang++ >/dev/null \
            && compiler_file echo "$(clang++ --print-runtime-dir)/libclang_rt.asan-$(uname -m).a" ;;
    g++-sanitizers) command -v g++ >/dev/null && compiler_file g++ -print-file-name=libasan.so ;;
    gtest) command -v c++ >/dev/null && header_file gtest/gtest.h c++ ;;
    libc++) command -v clang++ >/dev/null && header_file iostream clang++ -stdlib=libc++ ;;
    libc++abi) command -v clang++ >/dev/null && compiler_file clang++ -stdlib=libc++ -print-file-name=libc++abi.so ;;
    g++-m32) command -v g++ >/dev/null && compiler_file g++ -m32 -print-file-name=libstdc++.so ;;
    *) return 2 ;;
    esac
}

# The compiler's major version, for the packages named after it.
major_of() { # TOOL
    case $1 in
    clang-sanitizers) clang++ -dumpversion | cut -d. -f1 ;;
    g++-sanitizers) g++ -dumpversion | cut -d. -f1 ;;
    esac
}

# The packages dpkg says own FILE, without their architecture: FILE as the
# check finds it, else with its directories resolved (/lib is /usr/lib),
# else wholly resolved (an alternative such as /usr/bin/wine).
owners() { # FILE
    local path
    for path in "$1" "$(realpath "$(dirname "$1")")/$(basename "$1")" "$(realpath "$1")"; do
        dpkg -S "$path" 2>/dev/null | sed -n 's/: \/.*//p' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | grep . && return
    done
}

failures=0 unchecked=()
while read -r tool package; do
    file=$(file_of "$tool")
    case $? in
    2)
        echo "FAIL packages: $table names $tool, which this test cannot find the file of; add it to file_of in $0" >&2
        failures=$((failures + 1))
        continue
        ;;
    esac
    if [ -z "$file" ]; then
        unchecked+=("$tool")
        continue
    fi
    package=${package//MAJOR/$(major_of "$tool")}
    mapfile -t owned_by < <(owners "$file")
    if [ ${#owned_by[@]} -eq 0 ]; then
        echo "FAIL packages: dpkg knows no package that owns $file, which the check for $tool needs" >&2
        failures=$((failures + 1))
        continue
    fi
    # The package itself, or one it brings (g++-multilib brings the 32-bit
    # libstdc++ through g++-12-multilib).
    found=no
    if printf '%s\n' "${owned_by[@]}" | grep -qxF "$package"; then
        found=yes
    else
        brought=$(apt-cache depends --recurse --installed --no-recommends --no-suggests \
            --no-conflicts --no-breaks --no-replaces --no-enhances "$package" 2>/dev/null \
            | grep -v '^ ' | sed 's/:.*//')
        for owner in "${owned_by[@]}"; do
            grep -qxF "$owner" <<<"$brought" && found=yes
        done
    fi
    [ "$found" = yes ] || {
        echo "FAIL packages: for a missing $tool, the messages say to install $package, but $file, which its check needs, is in ${owned_by[*]} (dpkg -S), which $package does not bring. Mend its name in $table." >&2
        failures=$((failures + 1))
    }
done < <(cd "$source" && "$cmake" -P "$table" 2>&1)

[ "$failures" -eq 0 ] || exit 1
if [ ${#unchecked[@]} -gt 0 ]; then
    echo "not installed here, so not checked: ${unchecked[*]}" >&2
    exit 77
fi
