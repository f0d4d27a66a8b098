# demo_add_program_tests(PROGRAM GOLDEN): runs the whole program once per
# case, through tests/program_test.sh: its transcript against GOLDEN, its
# answer to each way in which writing standard output can fail, and its run
# under valgrind. Also DEMO_TEST_PLATFORM and DEMO_TEST_EMULATOR, which every
# test script of the project is given, demo_test_setup(TEST...), which makes
# each TEST wait for what the emulator needs set up, demo_left_out(NOTE),
# which says when configuring what this configuration does not check and
# why, and demo_add_class_tests(TARGET), which makes each test of the
# GoogleTest program TARGET a test of its own. What a test run skips, the
# test says itself, and cmake/DemoSkippedNote.cmake repeats after the run.

# How the scripts run a program of this build, and which line ends it writes.
set(DEMO_TEST_PLATFORM $<IF:$<PLATFORM_ID:Windows>,windows,unix>)
set(DEMO_TEST_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})

# The arguments are the note's words, joined by spaces. A configuration
# leaves out a test by design, not for a missing tool, so it is said here
# and not after each run; a test that cannot run here is registered and
# skips with its reason.
function(demo_left_out)
    string(JOIN " " note ${ARGN})
    # NOTICE, as the presets show no STATUS messages.
    message(NOTICE "${note}")
endfunction()

# wine sets up its prefix on its first start, writing to standard error and
# taking seconds: done once here, before any test, so that no test sees it.
set(demo_test_fixtures)
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "WINEPREFIX=")
    add_test(NAME wine.prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set(demo_test_fixtures wine)
endif()

function(demo_test_setup)
    if(demo_test_fixtures)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED "${demo_test_fixtures}")
    endif()
endfunction()

function(demo_add_class_tests target)
    set(properties)
    if(demo_test_fixtures)
        set(properties PROPERTIES FIXTURES_REQUIRED "${demo_test_fixtures}")
    endif()
    # Names without the parameter's printed value, which would make them too
    # long for a terminal; the case name already says which it is. Listing
    # the tests runs the test program, under wine the first time with wine
    # setting up its prefix, which takes seconds, or minutes on a busy
    # machine: the limit is for a program that hangs.
    gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 600 ${properties})
endfunction()

# Whether valgrind and strace are installed and can run, the test script
# finds out at each run, so that installing them is enough.
set(demo_memcheck OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    demo_left_out("Left out: memcheck, as valgrind checks Linux programs, not a Windows"
                  "program run by wine, and reader-leaves, as Windows has no SIGPIPE: there"
                  "a reader that leaves makes a failed write, which broken-pipe checks.")
elseif(DEMO_SANITIZE)
    demo_left_out("Left out: memcheck, as valgrind cannot watch the sanitizers' allocator"
                  "(AddressSanitizer checks memory itself). The fail-line-N cases run"
                  "without LeakSanitizer, which cannot run under strace.")
elseif(DEMO_STATIC)
    demo_left_out("Left out: memcheck, as valgrind cannot replace the allocator linked"
                  "into a static program, and reports false errors there.")
else()
    set(demo_memcheck ON)
endif()

function(demo_add_program_tests program golden)
    # For what the script says where a tool is missing.
    demo_package(strace strace)
    demo_package(valgrind valgrind)
    file(READ ${golden} transcript)
    string(REGEX MATCHALL "\n" newlines "${transcript}")
    list(LENGTH newlines line_count)
    set(cases transcript with-arguments stdin-closed dev-full stdout-closed broken-pipe)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
        list(APPEND cases reader-leaves)
    endif()
    foreach(line RANGE 1 ${line_count})
        list(APPEND cases fail-line-${line})
    endforeach()
    if(demo_memcheck)
        list(APPEND cases memcheck)
    endif()
    foreach(case IN LISTS cases)
        add_test(NAME ${program}.${case}
                 COMMAND bash ${PROJECT_SOURCE_DIR}/tests/program_test.sh ${DEMO_TEST_PLATFORM}
                         ${golden} ${case} ${DEMO_TEST_EMULATOR} $<TARGET_FILE:${program}>)
        # 77 is the script's word for a case this machine cannot run.
        set_tests_properties(${program}.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                             ENVIRONMENT "STRACE_PACKAGE=${strace};VALGRIND_PACKAGE=${valgrind}")
        demo_test_setup(${program}.${case})
    endforeach()
    if(demo_memcheck)
        set_tests_properties(${program}.memcheck PROPERTIES LABELS memcheck)
    endif()
endfunction()
