# How the recorder's programs are compiled, in one place: the explorer's
# CMake targets include this, and explorer/show and the recorder's test ask
#   cmake -P explorer/flags.cmake
# which prints two lines, the recorder's flags and the project's warnings
# (C++17 is the project's standard everywhere, and stated apart).
# Unoptimised, so every line and variable is where the source puts it;
# DWARF 4, because from a DWARF 5 build gdb 13 can read a class type that
# lacks its static data members; never the sanitizers, whose code gdb would
# step through.
set(EXPLORER_FLAGS -O0 -g -gdwarf-4)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/DemoWarnings.cmake)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${EXPLORER_FLAGS})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${DEMO_WARNING_FLAGS})
endif()
