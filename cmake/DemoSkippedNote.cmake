# ctest shows a skipped test's reason only with -V. Included, this has each
# ctest run in the build tree end with a note of the tests that run skipped,
# each with the last line it wrote, its reason (shown as it is where it
# starts with "Skipped", naming the test itself); run by ctest after the tests
# (cmake -DREPORT=FILE -P DemoSkippedNote.cmake), it prints that note from
# the JUnit report of the run, which the test presets write, and then where
# ctest keeps each test's whole output, which the presets do not show.

if(NOT CMAKE_SCRIPT_MODE_FILE)
    # Removed before each run, so that a run without the report (a plain
    # ctest, not a preset) says nothing rather than what an earlier run skipped.
    set(report ${PROJECT_BINARY_DIR}/Testing/junit.xml)
    file(WRITE ${PROJECT_BINARY_DIR}/CTestCustom.cmake
         "set(CTEST_CUSTOM_PRE_TEST [[\"${CMAKE_COMMAND}\" -E rm -f \"${report}\"]])\n"
         "set(CTEST_CUSTOM_POST_TEST [[\"${CMAKE_COMMAND}\" -DREPORT=${report} -P \"${CMAKE_CURRENT_LIST_FILE}\"]])\n")
    return()
endif()

cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${REPORT})
    return()
endif()
get_filename_component(testing ${REPORT} DIRECTORY)
file(READ ${REPORT} xml)
# A ";" would split CMake's lists: it stands as "&#59" until decoded.
string(REPLACE ";" "&#59" xml "${xml}")
# ctest writes each test as <testcase name="..." ... status="notrun">, then
# <skipped .../> and its output in <system-out>.
string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]*status=\"notrun\">[^<]*<skipped[^>]*>[^<]*(<system-out>[^<]*)?"
       skipped "${xml}")
set(reasons)
foreach(entry IN LISTS skipped)
    string(REGEX REPLACE "^<testcase name=\"([^\"]*)\".*" "\\1" name "${entry}")
    string(REGEX REPLACE ".*<system-out>" "" output "${entry}")
    string(REGEX REPLACE "^<testcase.*" "" output "${output}")
    string(STRIP "${output}" output)
    string(REGEX REPLACE ".*\n" "" reason "${output}")
    string(REPLACE "&lt&#59" "<" reason "${reason}")
    string(REPLACE "&gt&#59" ">" reason "${reason}")
    string(REPLACE "&quot&#59" "\"" reason "${reason}")
    string(REPLACE "&apos&#59" "'" reason "${reason}")
    string(REPLACE "&#59" ";" reason "${reason}")
    string(REPLACE "&amp;" "&" reason "${reason}")
    if(reason STREQUAL "")
        set(reason "it did not say why")
    endif()
    # Tests that skip for one reason share one line.
    string(MD5 key "${reason}")
    if(NOT DEFINED tests_${key})
        list(APPEND reasons ${key})
        set(reason_${key} "${reason}")
    endif()
    list(APPEND tests_${key} ${name})
endforeach()
foreach(key IN LISTS reasons)
    list(JOIN tests_${key} ", " names)
    if(reason_${key} MATCHES "^Skipped")
        # A reason that says itself what was skipped.
        message("${reason_${key}}")
    else()
        message("Skipped: ${names}: ${reason_${key}}")
    endif()
endforeach()
message("Each test's whole output: ${testing}/Temporary/LastTest.log")
