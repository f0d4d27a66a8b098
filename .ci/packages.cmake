# The one reader of .ci/packages. Included, demo_read_ci_packages() sets
# presets to its workflow presets, in its order, and for each PRESET
# packages_PRESET to the Debian packages it needs, checks_PRESET to what it
# checks and tree_PRESET to the configure preset its workflow builds with
# (workflows that share one share a build tree); it fails unless the
# presets are those of CMakePresets.json, each saying what it checks.
# Run as a script,
#   cmake -P .ci/packages.cmake
# it prints a line for each preset, for .ci/setup and .ci/run: its name,
# its tree, then its packages; with -DCHECKS=ON, each followed by a line of a tab and what
# the preset checks, from which docs/generate.py writes the README.
get_filename_component(demo_ci_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
macro(demo_read_ci_packages)
    set(ci_root "${demo_ci_root}")
    file(READ "${ci_root}/.ci/packages" ci_text)
    set(presets "")
    while(NOT ci_text STREQUAL "")
        string(FIND "${ci_text}" "\n" ci_end)
        if(ci_end EQUAL -1)
            set(ci_line "${ci_text}")
            set(ci_text "")
        else()
            string(SUBSTRING "${ci_text}" 0 ${ci_end} ci_line)
            math(EXPR ci_end "${ci_end} + 1")
            string(SUBSTRING "${ci_text}" ${ci_end} -1 ci_text)
        endif()
        string(REGEX REPLACE "#.*" "" ci_line "${ci_line}")
        if(ci_line MATCHES "^[ \t]+([^ \t].*)$")
            if(NOT presets)
                message(FATAL_ERROR ".ci/packages: an indented line before the first preset")
            endif()
            string(STRIP "${CMAKE_MATCH_1}" ci_words)
            if(checks_${ci_preset} STREQUAL "")
                set(checks_${ci_preset} "${ci_words}")
            else()
                string(APPEND checks_${ci_preset} " ${ci_words}")
            endif()
        elseif(NOT ci_line STREQUAL "")
            string(REGEX MATCHALL "[^ \t]+" ci_words "${ci_line}")
            list(POP_FRONT ci_words ci_preset)
            list(APPEND presets ${ci_preset})
            set(packages_${ci_preset} ${ci_words})
            set(checks_${ci_preset} "")
        endif()
    endwhile()
    # Every workflow preset must be here, for CI runs what is listed.
    file(READ "${ci_root}/CMakePresets.json" ci_json)
    string(JSON ci_count LENGTH "${ci_json}" workflowPresets)
    math(EXPR ci_last "${ci_count} - 1")
    set(ci_workflows "")
    foreach(ci_i RANGE ${ci_last})
        string(JSON ci_name GET "${ci_json}" workflowPresets ${ci_i} name)
        string(JSON tree_${ci_name} GET "${ci_json}" workflowPresets ${ci_i} steps 0 name)
        list(APPEND ci_workflows ${ci_name})
    endforeach()
    set(ci_sorted ${presets})
    list(SORT ci_sorted)
    list(SORT ci_workflows)
    if(NOT ci_sorted STREQUAL ci_workflows)
        string(REPLACE ";" " " ci_workflows "${ci_workflows}")
        string(REPLACE ";" " " ci_sorted "${ci_sorted}")
        message(FATAL_ERROR
            "The workflow presets of CMakePresets.json and the presets of .ci/packages differ:\n"
            "  CMakePresets.json: ${ci_workflows}\n  .ci/packages:      ${ci_sorted}\n"
            "Give each workflow preset a line in .ci/packages, which CI runs.")
    endif()
    foreach(ci_preset IN LISTS presets)
        if(checks_${ci_preset} STREQUAL "")
            message(FATAL_ERROR ".ci/packages: the preset ${ci_preset} says nothing of what it "
                                "checks, on an indented line below it")
        endif()
    endforeach()
endmacro()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    demo_read_ci_packages()
    foreach(preset IN LISTS presets)
        list(JOIN packages_${preset} " " packages)
        message(NOTICE "${preset} ${tree_${preset}} ${packages}")
        if(CHECKS)
            message(NOTICE "\t${checks_${preset}}")
        endif()
    endforeach()
endif()
