# cmake -DCLANG_FORMAT=EXE -DSOURCES=LIST -DMODE=check|mend -DBUILD_DIR=DIR -P DemoFormat.cmake
# Checks the sources named in the file LIST against .clang-format, failing
# with the command that mends them, or mends them.
file(STRINGS ${SOURCES} sources)
list(LENGTH sources count)
if(MODE STREQUAL "mend")
    set(options -i)
else()
    set(options --dry-run -Werror)
endif()
execute_process(COMMAND ${CLANG_FORMAT} ${options} --files=${SOURCES}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
# clang-format 14 counts the files it was given, one too many.
string(REGEX REPLACE "^Clang-formating [0-9]+ files\n" "" errors "${errors}")
if(errors)
    message("${errors}")
endif()
if(NOT result EQUAL 0 AND MODE STREQUAL "mend")
    message(FATAL_ERROR "clang-format could not mend the sources.")
elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format: where shown above, a source differs from .clang-format. To mend them:\n"
                        "  cmake --build ${BUILD_DIR} --target format")
elseif(MODE STREQUAL "mend")
    message("clang-format: the ${count} sources now match .clang-format")
else()
    message("clang-format: all ${count} sources match .clang-format")
endif()
