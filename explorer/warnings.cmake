# Prints the project's warning flags, one line, for explorer/show:
#   cmake -P explorer/warnings.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/DemoWarnings.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${DEMO_WARNING_FLAGS})
