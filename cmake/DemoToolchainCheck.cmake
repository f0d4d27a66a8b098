# demo_toolchain_check(PACKAGES COMPILER ARGS...): stops with a message that
# names the Debian PACKAGES unless COMPILER ARGS... builds a program that
# writes through <iostream>. For toolchain files, which run before CMake's own
# compiler checks, whose failures name no package.
function(demo_toolchain_check packages)
    # Once, not again in each of CMake's try_compile projects.
    get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
    if(in_try_compile)
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/CMakeFiles/demo_toolchain_check.cpp)
    file(WRITE ${source} "#include <iostream>\nint main() { std::cout << std::endl; }\n")
    execute_process(COMMAND ${ARGN} ${source} -o ${source}.out
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} cannot build a program that uses <iostream> "
                            "(Debian: apt-get install ${packages}):\n${errors}")
    endif()
endfunction()
