# The Debian package that brings each tool or file the build and its tests
# ask for where it is missing, named here only: demo_package(VAR TOOL) sets
# VAR to it, for the messages. packages.debian (tests/packages_test.sh)
# holds each against the package that dpkg says owns the file the check
# needs. Run as a script (cmake -P DemoPackages.cmake), this prints them, one
# "TOOL PACKAGE" a line. MAJOR stands for the compiler's major version.
set(DEMO_PACKAGES
    clang++=clang
    clang-format=clang-format
    clang-tidy=clang-tidy
    clang-sanitizers=libclang-rt-MAJOR-dev
    g++-sanitizers=libgcc-MAJOR-dev
    gtest=libgtest-dev
    libc++=libc++-14-dev
    libc++abi=libc++abi-14-dev
    g++-m32=g++-multilib
    mingw-g++=g++-mingw-w64-x86-64-posix
    wine=wine
    wine64=wine64
    strace=strace
    valgrind=valgrind
    gdb=gdb
    chromium=chromium
    node=nodejs
    mmdebstrap=mmdebstrap
    git=git
    python3=python3
    textbook=c++-annotations)

# demo_package(VAR TOOL [MAJOR])
function(demo_package var tool)
    foreach(entry IN LISTS DEMO_PACKAGES)
        if(entry MATCHES "^([^=]+)=(.*)$" AND CMAKE_MATCH_1 STREQUAL tool)
            set(package ${CMAKE_MATCH_2})
            if(ARGC GREATER 2)
                string(REPLACE MAJOR ${ARGV2} package ${package})
            endif()
            set(${var} ${package} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "cmake/DemoPackages.cmake names no package for ${tool}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(entry IN LISTS DEMO_PACKAGES)
        string(REPLACE "=" " " entry ${entry})
        message(NOTICE "${entry}")
    endforeach()
endif()
