# demo_add_program_tests(PROGRAM GOLDEN): runs the whole program once per
# case, through tests/program_test.sh: its transcript against GOLDEN, its
# answer to each way in which writing standard output can fail, and its run
# under valgrind. Also DEMO_TEST_PLATFORM and DEMO_TEST_EMULATOR, which every
# test script of the project is given.

# How the scripts run a program of this build, and which line ends it writes.
set(DEMO_TEST_PLATFORM $<IF:$<PLATFORM_ID:Windows>,windows,unix>)
set(DEMO_TEST_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})

find_program(VALGRIND_EXE valgrind)
# valgrind cannot watch the sanitizers' own allocator, nor the allocator
# linked into a static program; the sanitizers check the same themselves.
if(VALGRIND_EXE AND NOT DEMO_SANITIZE AND NOT DEMO_STATIC)
    set(demo_memcheck ON)
elseif(NOT VALGRIND_EXE)
    message(NOTICE "valgrind is not installed, so the memcheck cases are left out "
                   "(Debian: apt-get install valgrind).")
endif()

# Said once here, because CTest shows a skipped case's reason only with -V.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    find_program(STRACE_EXE strace)
    if(STRACE_EXE)
        execute_process(COMMAND ${STRACE_EXE} -o /dev/null true
                        RESULT_VARIABLE strace_result OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT STRACE_EXE)
        message(NOTICE "strace is not installed, so the cases that make a write fail "
                       "(fail-line-N) will be skipped (Debian: apt-get install strace).")
    elseif(NOT strace_result EQUAL 0)
        message(NOTICE "strace cannot trace processes here, so the cases that make a "
                       "write fail (fail-line-N) will be skipped.")
    endif()
endif()

function(demo_add_program_tests program golden)
    file(READ ${golden} transcript)
    string(REGEX MATCHALL "\n" newlines "${transcript}")
    list(LENGTH newlines line_count)
    set(cases transcript with-arguments stdin-closed
              dev-full stdout-closed broken-pipe reader-leaves)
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
        set_tests_properties(${program}.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    endforeach()
    if(demo_memcheck)
        set_tests_properties(${program}.memcheck PROPERTIES LABELS memcheck)
    endif()
endfunction()
