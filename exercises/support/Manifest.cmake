# The manifest as CMake reads it: through support/manifest, its one reader.
#
#   exercises_manifest(OUT KIND FIELD...)
#
# Sets OUT to a list of the records of KIND, each its FIELDs separated by
# tabs (string(REPLACE "\t" ";" ...) makes a record a list), and makes
# CMake configure again when the manifest changes. Only fields that cannot
# hold a ";" belong in a list: numbers, folders, sanitizers, needs, sources.
set(exercises_manifest_dir ${CMAKE_CURRENT_LIST_DIR}) # the folder of this file, for the function
function(exercises_manifest out kind)
    set(reader ${exercises_manifest_dir}/manifest)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${exercises_manifest_dir}/../manifest.txt ${reader})
    execute_process(COMMAND ${reader} ${kind} ${ARGN}
                    OUTPUT_VARIABLE records ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "exercises/manifest.txt cannot be read:\n${error}")
    endif()
    string(STRIP "${records}" records)
    string(REPLACE "\n" ";" records "${records}")
    set(${out} "${records}" PARENT_SCOPE)
endfunction()
