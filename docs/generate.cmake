# Writes what the documentation restates from the project's own files, so
# that each fact is written once:
#
#   cmake -P docs/generate.cmake
#
# rewrites, in place, each block of README.md and docs/questions.md that
# lies between a line "<!-- begin: NAME -->" and the next "<!-- end -->" (or
# between the two markers within one line), and explorer/NAME.notes.js from
# explorer/notes/NAME.json. Everything outside the blocks is left as it is.
#
#   cmake -DOUT=DIR [-DPARTS=notes;readme;questions] [-DWORK=DIR]
#         -P docs/generate.cmake
#
# writes the same files under OUT instead, at their paths in the project,
# for the tests to compare with the committed ones; PARTS picks which, and
# WORK is where the scratch builds go (build/docs by default).
cmake_minimum_required(VERSION 3.25)

# Run by the scratch builds (below) in front of each compile and link, as
# cmake -DDOCS_CAPTURE=ON -P docs/generate.cmake -- COMMAND...: runs COMMAND
# and keeps what it said and its status beside the file it writes (its -o),
# so that a build of many targets at once still tells each target's words.
if(DOCS_CAPTURE)
    set(command "")
    set(out "")
    set(after FALSE)
    math(EXPR last "${CMAKE_ARGC} - 1")
    foreach(i RANGE ${last})
        if(after)
            if(CMAKE_ARGV${i} STREQUAL "-o")
                math(EXPR next "${i} + 1")
                set(out "${CMAKE_ARGV${next}}")
            endif()
            list(APPEND command "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "--")
            set(after TRUE)
        endif()
    endforeach()
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    file(WRITE "${out}.log" "${said}")
    file(WRITE "${out}.status" "${status}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${said}")
    endif()
    return()
endif()

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(generator_file "${CMAKE_CURRENT_LIST_FILE}")
if(NOT DEFINED PARTS)
    set(PARTS notes readme questions)
endif()
if(DEFINED OUT)
    get_filename_component(OUT "${OUT}" ABSOLUTE)
endif()
set(generator "docs/generate.cmake")

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}")
endfunction()

# Writes TEXT as the file PATH (relative to the project's top), in place or
# under OUT.
function(write_generated path text)
    if(DEFINED OUT)
        file(WRITE "${OUT}/${path}" "${text}")
    else()
        file(WRITE "${root}/${path}" "${text}")
    endif()
endfunction()

# Reads the JSON file PATH into VAR, failing with the file's name if it is
# not JSON.
function(read_json path var)
    file(READ "${root}/${path}" json)
    string(JSON ignored ERROR_VARIABLE error TYPE "${json}")
    if(error)
        fail("${path} is not valid JSON: ${error}")
    endif()
    set(${var} "${json}" PARENT_SCOPE)
endfunction()

# Sets VAR to the member KEY... of JSON, or to "" where it is missing or null.
function(json_optional var json)
    string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
    if(error)
        set(value "")
    endif()
    set(${var} "${value}" PARENT_SCOPE)
endfunction()

# The lines of a text, without CMake's list splitting (which would break
# lines at semicolons): sets VAR to the first line of the text in TEXT_VAR
# and removes it from there. Called while that text is not empty.
function(take_line text_var var)
    set(text "${${text_var}}")
    string(FIND "${text}" "\n" at)
    if(at EQUAL -1)
        set(line "${text}")
        set(text "")
    else()
        string(SUBSTRING "${text}" 0 ${at} line)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${text}" ${at} -1 text)
    endif()
    set(${var} "${line}" PARENT_SCOPE)
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets VAR to line N (from 1) of the golden transcript of PROGRAM.
function(golden_line program n var)
    file(READ "${root}/${program}/${program}.golden" text)
    foreach(i RANGE 1 ${n})
        if(text STREQUAL "")
            fail("${program}/${program}.golden has no line ${n}")
        endif()
        take_line(text line)
    endforeach()
    set(${var} "${line}" PARENT_SCOPE)
endfunction()

# Rewrites the blocks of DOC (a path from the project's top): for each begin
# marker, calls the function BLOCK_FUNCTION with the block's name and the
# variable that holds the block's text; the function sets it to the new
# text, or leaves it as it was to keep the block, or sets it to
# "unknown_block" for a name it does not know. Fails on a begin marker
# without its end.
function(rewrite_blocks doc block_function)
    file(READ "${root}/${doc}" rest)
    set(done "")
    set(names "")
    while(TRUE)
        string(REGEX MATCH "<!-- begin: [^>]*-->" marker "${rest}")
        if(marker STREQUAL "")
            break()
        endif()
        string(FIND "${rest}" "${marker}" at)
        string(LENGTH "${marker}" length)
        math(EXPR after "${at} + ${length}")
        string(SUBSTRING "${rest}" 0 ${after} head)
        string(SUBSTRING "${rest}" ${after} -1 rest)
        string(APPEND done "${head}")
        # Markdown takes a line that starts with "<!--" for a block of HTML,
        # which would end the paragraph a block within a line is part of.
        string(SUBSTRING "${rest}" 0 1 first)
        if(NOT first STREQUAL "\n" AND (at EQUAL 0 OR head MATCHES "\n<!-- begin: [^>]*-->$"))
            fail("${doc}: the block ${marker} is within a line, which must not start with it")
        endif()
        string(REGEX REPLACE "^<!-- begin: (.*) -->$" "\\1" name "${marker}")
        string(FIND "${rest}" "<!-- end -->" end)
        if(end EQUAL -1)
            fail("${doc}: the block ${name} has no <!-- end --> after it")
        endif()
        string(SUBSTRING "${rest}" 0 ${end} old)
        string(SUBSTRING "${rest}" ${end} -1 rest)
        if(name IN_LIST names)
            fail("${doc}: two blocks are named ${name}")
        endif()
        list(APPEND names "${name}")
        set(text "${old}")
        cmake_language(CALL ${block_function} "${name}" text)
        if(text STREQUAL "unknown_block")
            fail("${doc}: no block is named ${name}; ${generator} writes only the blocks it knows")
        endif()
        # A block on lines of its own starts with the newline after its
        # marker; a block within a line does not.
        string(SUBSTRING "${old}" 0 1 first)
        if(first STREQUAL "\n" AND NOT text STREQUAL old)
            set(text "\n${text}")
        endif()
        string(APPEND done "${text}")
    endwhile()
    string(APPEND done "${rest}")
    set(blocks_written "${names}" PARENT_SCOPE)
    set(generated_text "${done}" PARENT_SCOPE)
    write_generated("${doc}" "${done}")
endfunction()

# Fails unless DOC had a block of each NAME.
function(require_blocks doc written)
    foreach(name IN LISTS ARGN)
        if(NOT name IN_LIST written)
            fail("${doc} has no block <!-- begin: ${name} --> ... <!-- end -->, which ${generator} writes")
        endif()
    endforeach()
endfunction()

# --- Building -----------------------------------------------------------

# What the documentation shows of a build comes from the project's own
# build, configured afresh for each compiler in a scratch directory, so each
# snippet is built as its test builds it (C++17, the project's warnings,
# the options its registration gives), but with warnings left warnings, as
# a learner's build prints them.
include(${root}/cmake/DemoWarnings.cmake)
if(NOT DEFINED WORK)
    set(WORK "${root}/build/docs")
endif()

# Sets VAR to the compiler COMPILER's path, or to "" where it is missing.
function(find_compiler compiler var)
    find_program(found_${compiler} NAMES ${compiler} NO_CACHE)
    if(NOT found_${compiler})
        set(found_${compiler} "")
    endif()
    set(${var} "${found_${compiler}}" PARENT_SCOPE)
endfunction()

# Runs COMMAND... from the project's top in the C locale, where compilers
# quote with plain apostrophes; sets STATUS and OUTPUT (standard output and
# error, merged).
function(run status output)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${ARGN}
                    WORKING_DIRECTORY "${root}" RESULT_VARIABLE result
                    OUTPUT_VARIABLE text ERROR_VARIABLE text)
    set(${status} "${result}" PARENT_SCOPE)
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The scratch build of COMPILER, configured once per run; sets VAR to it.
# Each compile and link in it is run through the capture above.
function(scratch_build compiler var)
    set(dir "${WORK}/${compiler}")
    get_property(configured GLOBAL PROPERTY docs_configured_${compiler})
    if(NOT configured)
        file(REMOVE_RECURSE "${dir}")
        # The snippets are registered with the tests; the README needs only
        # the programs.
        if("questions" IN_LIST PARTS)
            set(testing ON)
        else()
            set(testing OFF)
        endif()
        set(capture "\"${CMAKE_COMMAND}\" -DDOCS_CAPTURE=ON -P \"${generator_file}\" --")
        file(WRITE "${dir}-capture.cmake"
             "set(CMAKE_CXX_COMPILER_LAUNCHER ${capture} CACHE STRING \"\")\n"
             "set(CMAKE_CXX_LINKER_LAUNCHER ${capture} CACHE STRING \"\")\n")
        # As a learner's build: without the flags a user's environment may
        # give every build, and without CI, which makes warnings errors.
        run(status output ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CI
            ${CMAKE_COMMAND} -C "${dir}-capture.cmake" -S "${root}" -B "${dir}" -G Ninja
            -DCMAKE_CXX_COMPILER=${compiler} -DCMAKE_BUILD_TYPE=Debug
            -DDEMO_WARNINGS_AS_ERRORS=OFF -DDEMO_EXPLORER_TESTS=OFF -DBUILD_TESTING=${testing})
        if(NOT status EQUAL 0)
            fail("configuring the project with ${compiler} in ${dir} failed:\n${output}")
        endif()
        set_property(GLOBAL PROPERTY docs_configured_${compiler} TRUE)
    endif()
    set(${var} "${dir}" PARENT_SCOPE)
endfunction()

# Asks for TARGETS... to be built by COMPILER: the first build_target of
# this compiler builds all of them at once, side by side.
function(want_targets compiler)
    set_property(GLOBAL APPEND PROPERTY docs_wanted_${compiler} ${ARGN})
endfunction()

# Builds TARGET with COMPILER (with all the targets wanted of it, on the
# first call); sets STATUS (0 where it built), OUTPUT (what the compiler and
# the linker said of it, in that order) and PROGRAM (the program's path,
# where PATH, the target's directory in the build, holds it).
function(build_target compiler target path status output program)
    scratch_build(${compiler} dir)
    get_property(wanted GLOBAL PROPERTY docs_wanted_${compiler})
    if(NOT target IN_LIST wanted)
        set(wanted ${target})
        want_targets(${compiler} ${target})
    endif()
    get_property(built GLOBAL PROPERTY docs_built_${compiler})
    list(REMOVE_ITEM wanted ${built})
    if(wanted)
        list(REMOVE_DUPLICATES wanted)
        run(result text ${CMAKE_COMMAND} --build "${dir}" --target ${wanted} -- -k 0)
        if(text MATCHES "unknown target '([^']*)'")
            fail("The project builds no target ${CMAKE_MATCH_1} with ${compiler}; "
                 "docs/questions.md shows it, and docs/snippets/CMakeLists.txt must register it")
        endif()
        set_property(GLOBAL APPEND PROPERTY docs_built_${compiler} ${wanted})
    endif()
    file(GLOB_RECURSE logs "${dir}/${path}/CMakeFiles/${target}.dir/*.log")
    list(SORT logs)
    if(EXISTS "${dir}/${path}/${target}.log")
        list(APPEND logs "${dir}/${path}/${target}.log")
    endif()
    set(result 0)
    set(said "")
    foreach(log IN LISTS logs)
        file(READ "${log}" text)
        string(APPEND said "${text}")
        string(REGEX REPLACE "\\.log$" ".status" log "${log}")
        file(READ "${log}" code)
        if(NOT code EQUAL 0)
            set(result "${code}")
        endif()
    endforeach()
    if(NOT EXISTS "${dir}/${path}/${target}.log" AND result EQUAL 0)
        fail("${compiler} built ${target}, but without a link of it that the generator saw")
    endif()
    set(${status} "${result}" PARENT_SCOPE)
    set(${output} "${said}" PARENT_SCOPE)
    set(${program} "${dir}/${path}/${target}" PARENT_SCOPE)
endfunction()

# --- Headings and links ---------------------------------------------------

# TEXT without its fenced code blocks, whose lines are no headings or links.
function(without_code text var)
    set(kept "")
    set(fenced FALSE)
    while(NOT text STREQUAL "")
        take_line(text line)
        if(line MATCHES "^```")
            if(fenced)
                set(fenced FALSE)
            else()
                set(fenced TRUE)
            endif()
        elseif(NOT fenced)
            string(APPEND kept "${line}\n")
        endif()
    endwhile()
    set(${var} "${kept}" PARENT_SCOPE)
endfunction()

# The anchor a heading gets, as GitHub makes it: lower case, without
# punctuation, a hyphen for each space.
function(anchor heading var)
    string(TOLOWER "${heading}" slug)
    string(REGEX REPLACE "[^a-z0-9 _-]" "" slug "${slug}")
    string(REPLACE " " "-" slug "${slug}")
    set(${var} "${slug}" PARENT_SCOPE)
endfunction()

# The headings of the Markdown TEXT of level 2 and 3: sets COUNT, and for
# each I from 1 heading_level_I, heading_text_I and heading_anchor_I; sets
# ANCHORS to the anchors of every heading, with a number added to a
# repeated one, as GitHub does. It takes the text's variable, not the text:
# a macro's arguments are pasted into its code, where a "${" in the text
# would be read as CMake's own.
macro(read_headings text_variable)
    without_code("${${text_variable}}" heading_lines)
    set(heading_count 0)
    set(anchors "")
    while(NOT heading_lines STREQUAL "")
        take_line(heading_lines heading_line)
        if(heading_line MATCHES "^(#+) +(.*)$")
            string(LENGTH "${CMAKE_MATCH_1}" level)
            set(heading "${CMAKE_MATCH_2}")
            anchor("${heading}" slug)
            set(unique "${slug}")
            set(n 0)
            while(unique IN_LIST anchors)
                math(EXPR n "${n} + 1")
                set(unique "${slug}-${n}")
            endwhile()
            list(APPEND anchors "${unique}")
            if(level EQUAL 2 OR level EQUAL 3)
                math(EXPR heading_count "${heading_count} + 1")
                set(heading_level_${heading_count} ${level})
                set(heading_text_${heading_count} "${heading}")
                set(heading_anchor_${heading_count} "${unique}")
            endif()
        endif()
    endwhile()
endmacro()

# A table of contents of DOC: each section a numbered item, each question
# of it a numbered link below it.
function(contents_block doc var)
    file(READ "${root}/${doc}" text)
    read_headings(text)
    set(contents "")
    set(section 0)
    foreach(i RANGE 1 ${heading_count})
        if(heading_level_${i} EQUAL 2)
            math(EXPR section "${section} + 1")
            set(question 0)
            string(APPEND contents "${section}. ${heading_text_${i}}\n")
        else()
            math(EXPR question "${question} + 1")
            string(APPEND contents "   ${question}. [${heading_text_${i}}](#${heading_anchor_${i}})\n")
        endif()
    endforeach()
    set(${var} "${contents}" PARENT_SCOPE)
endfunction()

# Fails unless each link of DOC, as written in TEXT, leads somewhere: an
# anchor to one of its headings, a path to a file of the project, and the
# anchor after such a path to a heading of that file.
function(check_links doc text)
    without_code("${text}" prose)
    read_headings(prose)
    set(own "${anchors}")
    get_filename_component(dir "${root}/${doc}" DIRECTORY)
    # Brackets would upset CMake's lists of the links.
    string(REPLACE "](" " link(" prose "${prose}")
    string(REGEX MATCHALL " link\\([^) \n]+\\)" links "${prose}")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^ link\\((.*)\\)$" "\\1" target "${link}")
        if(target MATCHES "^[a-z]+:")
            continue() # elsewhere, unchecked
        endif()
        set(path "")
        set(fragment "")
        if(target MATCHES "^([^#]*)#(.*)$")
            set(path "${CMAKE_MATCH_1}")
            set(fragment "${CMAKE_MATCH_2}")
        else()
            set(path "${target}")
        endif()
        if(path STREQUAL "")
            set(targets "${own}")
        else()
            get_filename_component(file "${dir}/${path}" ABSOLUTE)
            if(NOT EXISTS "${file}")
                fail("${doc} links to ${target}, but ${path} does not exist")
            endif()
            if(fragment STREQUAL "" OR NOT file MATCHES "\\.md$")
                continue()
            endif()
            file(READ "${file}" other)
            read_headings(other)
            set(targets "${anchors}")
        endif()
        if(NOT fragment IN_LIST targets)
            fail("${doc} links to ${target}, but no heading there makes the anchor #${fragment}")
        endif()
    endforeach()
endfunction()

# --- The explorer's notes ---------------------------------------------------

# explorer/NAME.notes.js, for the page, which loads it as a classic script.
function(generate_notes program)
    read_json("explorer/notes/${program}.json" json)
    string(STRIP "${json}" json)
    write_generated("explorer/${program}.notes.js"
        "// Generated from explorer/notes/${program}.json by ${generator}; do not edit.\nvar explorerNotes = ${json};\n")
endfunction()

# --- README.md --------------------------------------------------------------

# The golden transcript of PROGRAM as a code block.
function(transcript_block program var)
    file(READ "${root}/${program}/${program}.golden" golden)
    set(${var} "```\n${golden}```\n" PARENT_SCOPE)
endfunction()

# Whether NOTE begins with who writes the line, as FUNCTION (a frame's name,
# "Banner::Banner(std::string)") and OBJECT (or "" for a free function)
# say: the function in backticks, qualified or not ("`main`" for main()),
# then " of `OBJECT`", then the end or a comma. Sets VAR, and named_as to
# the form wanted.
function(names_writer note function object var)
    string(REGEX REPLACE "^([A-Za-z_][A-Za-z0-9_]*::)+" "" unqualified "${function}")
    set(forms "${function}" "${unqualified}")
    if(object STREQUAL "")
        string(REGEX REPLACE "\\(.*$" "" bare "${unqualified}")
        list(APPEND forms "${bare}")
        set(of "")
    else()
        set(of " of `${object}`")
    endif()
    set(named FALSE)
    foreach(form IN LISTS forms)
        string(FIND "${note}," "`${form}`${of}," at)
        if(at EQUAL 0)
            set(named TRUE)
        endif()
    endforeach()
    list(GET forms -1 last)
    set(${var} ${named} PARENT_SCOPE)
    set(named_as "`${last}`${of}" PARENT_SCOPE)
endfunction()

# The line table of PROGRAM: each line of its golden and who writes it.
function(lines_block program var)
    read_json("explorer/notes/${program}.json" json)
    file(READ "${root}/${program}/${program}.golden" golden)
    string(JSON count LENGTH "${json}" lines)
    set(table "| Line | Text | Written by |\n|---|---|---|\n")
    set(n 0)
    while(NOT golden STREQUAL "")
        take_line(golden text)
        if(n EQUAL count)
            math(EXPR next "${n} + 1")
            fail("explorer/notes/${program}.json has no note for line ${next} of ${program}/${program}.golden")
        endif()
        string(JSON line GET "${json}" lines ${n} line)
        string(JSON note GET "${json}" lines ${n} note)
        string(JSON function GET "${json}" lines ${n} function)
        json_optional(object "${json}" lines ${n} object)
        math(EXPR n "${n} + 1")
        if(NOT line EQUAL n)
            fail("explorer/notes/${program}.json: entry ${n} of lines is for line ${line}, not ${n}")
        endif()
        if(text STREQUAL "")
            set(text "(empty)")
        elseif(text MATCHES "[`|]")
            fail("${program}/${program}.golden line ${n} holds a ` or a |, which the table cannot show as code")
        else()
            set(text "`${text}`")
        endif()
        names_writer("${note}" "${function}" "${object}" named)
        if(NOT named)
            fail("explorer/notes/${program}.json: the note of line ${n} must begin with who writes it, "
                 "as its function and object say: ${named_as}")
        endif()
        if(note MATCHES "[|\n]")
            fail("explorer/notes/${program}.json: the note of line ${n} holds a | or a newline, which a table cell cannot")
        endif()
        string(APPEND table "| ${n} | ${text} | ${note} |\n")
    endwhile()
    if(NOT n EQUAL count)
        fail("explorer/notes/${program}.json has ${count} lines, ${program}/${program}.golden ${n}")
    endif()
    set(${var} "${table}" PARENT_SCOPE)
endfunction()

# TEXT of item I of PROGRAM's diagram with its {before} and {after} filled
# in from the item's value, each of which it must use.
function(with_value json i text var)
    math(EXPR item_number "${i} + 1")
    foreach(key before after)
        json_optional(value "${json}" diagram sequence ${i} value ${key})
        string(FIND "${text}" "{${key}}" at)
        if(value STREQUAL "" AND NOT at EQUAL -1)
            fail("${program}: item ${item_number} of the diagram says {${key}} but its value gives no ${key}")
        elseif(NOT value STREQUAL "" AND at EQUAL -1)
            fail("${program}: item ${item_number} of the diagram gives its value's ${key} but does not say {${key}}")
        endif()
        string(REPLACE "{${key}}" "${value}" text "${text}")
    endforeach()
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The sequence diagram of PROGRAM, in mermaid.
function(diagram_block program var)
    read_json("explorer/notes/${program}.json" json)
    set(where "explorer/notes/${program}.json")
    set(diagram "```mermaid\nsequenceDiagram\n")
    set(ids "")
    string(JSON count LENGTH "${json}" diagram participants)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON id GET "${json}" diagram participants ${i} id)
        string(JSON label GET "${json}" diagram participants ${i} label)
        json_optional(output "${json}" diagram participants ${i} output)
        if(output)
            set(out "${id}")
        endif()
        list(APPEND ids "${id}")
        if(label STREQUAL id)
            string(APPEND diagram "    participant ${id}\n")
        else()
            string(APPEND diagram "    participant ${id} as ${label}\n")
        endif()
    endforeach()
    string(JSON count LENGTH "${json}" diagram sequence)
    math(EXPR last "${count} - 1")
    set(written 0)
    foreach(i RANGE ${last})
        string(JSON item GET "${json}" diagram sequence ${i})
        math(EXPR item_number "${i} + 1")
        json_optional(sender "${item}" sender)
        json_optional(note "${item}" note)
        json_optional(activate "${item}" activate)
        json_optional(deactivate "${item}" deactivate)
        if(NOT sender STREQUAL "")
            string(JSON receiver GET "${item}" receiver)
            json_optional(line "${item}" line)
            foreach(id IN ITEMS "${sender}" "${receiver}")
                if(NOT id IN_LIST ids)
                    fail("${where}: item ${item_number} of the diagram names ${id}, no participant")
                endif()
            endforeach()
            set(to_output FALSE)
            set(with_line FALSE)
            if(receiver STREQUAL out)
                set(to_output TRUE)
            endif()
            if(NOT line STREQUAL "")
                set(with_line TRUE)
            endif()
            if(NOT to_output STREQUAL with_line)
                fail("${where}: item ${item_number} of the diagram is an arrow to standard output without "
                     "the line it writes, or one with a line to another participant")
            endif()
            if(NOT line STREQUAL "")
                math(EXPR written "${written} + 1")
                if(NOT line EQUAL written)
                    fail("${where}: item ${item_number} of the diagram writes line ${line}, but the line written next is ${written}")
                endif()
                golden_line(${program} ${line} label)
                if(label STREQUAL "")
                    set(label "(empty line)")
                endif()
            else()
                string(JSON label GET "${item}" label)
                with_value("${json}" ${i} "${label}" label)
            endif()
            string(APPEND diagram "    ${sender}->>${receiver}: ${label}\n")
        elseif(NOT note STREQUAL "")
            string(JSON over GET "${item}" over)
            string(JSON first GET "${over}" 0)
            json_optional(second "${over}" 1)
            if(NOT second STREQUAL "")
                string(APPEND first ",${second}")
            endif()
            with_value("${json}" ${i} "${note}" note)
            string(APPEND diagram "    Note over ${first}: ${note}\n")
        elseif(NOT activate STREQUAL "")
            string(APPEND diagram "    activate ${activate}\n")
        elseif(NOT deactivate STREQUAL "")
            string(APPEND diagram "    deactivate ${deactivate}\n")
        else()
            fail("${where}: item ${item_number} of the diagram is no arrow, note, activate or deactivate")
        endif()
    endforeach()
    file(READ "${root}/${program}/${program}.golden" golden)
    string(REGEX MATCHALL "\n" newlines "${golden}")
    list(LENGTH newlines lines)
    if(NOT written EQUAL lines)
        fail("${where}: the diagram writes ${written} lines, ${program}/${program}.golden has ${lines}")
    endif()
    string(APPEND diagram "```\n")
    set(${var} "${diagram}" PARENT_SCOPE)
endfunction()

# What PROGRAM says on standard error when its output cannot be written
# for a full disk, as /dev/full makes every write fail.
function(write_error program var)
    build_target(g++ ${program} ${program} status output path)
    if(NOT status EQUAL 0)
        fail("g++ does not build ${program}:\n${output}")
    endif()
    execute_process(COMMAND "${path}" OUTPUT_FILE /dev/full
                    RESULT_VARIABLE status ERROR_VARIABLE said)
    if(NOT status EQUAL 1)
        fail("${program} writing to /dev/full exited with status ${status}, not 1")
    endif()
    set(${var} "${said}" PARENT_SCOPE)
endfunction()

# .ci/packages, through its one reader: sets presets to the presets in
# order, and for each PRESET packages_PRESET to its packages and
# checks_PRESET to what it checks.
include("${root}/.ci/packages.cmake")

# PACKAGES as the table's cell shows them: each in backticks, after a dpkg
# architecture it needs, or "none".
function(packages_cell var)
    if(NOT ARGN)
        set(${var} "none" PARENT_SCOPE)
        return()
    endif()
    set(cell "")
    set(architectures "")
    foreach(package IN LISTS ARGN)
        string(APPEND cell " `${package}`")
        if(package MATCHES ":(.*)$")
            list(APPEND architectures ${CMAKE_MATCH_1})
        endif()
    endforeach()
    string(STRIP "${cell}" cell)
    list(REMOVE_DUPLICATES architectures)
    foreach(architecture IN LISTS architectures)
        string(APPEND cell ", after `dpkg --add-architecture ${architecture}`")
    endforeach()
    set(${var} "${cell}" PARENT_SCOPE)
endfunction()

# N with a comma between each group of three digits.
function(with_commas n var)
    set(text "")
    while(n GREATER_EQUAL 1000)
        math(EXPR group "${n} % 1000")
        math(EXPR n "${n} / 1000")
        string(LENGTH "${group}" digits)
        if(digits EQUAL 1)
            set(group "00${group}")
        elseif(digits EQUAL 2)
            set(group "0${group}")
        endif()
        set(text ",${group}${text}")
    endwhile()
    set(${var} "${n}${text}" PARENT_SCOPE)
endfunction()

# The bytes of explorer/index.html and of every file of the explorer that
# it or a page it links to loads or links to: what a reader's browser reads.
function(explorer_bytes var)
    set(queue index.html)
    set(seen "")
    set(bytes 0)
    while(queue)
        list(POP_FRONT queue file)
        if(file IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${file})
        if(NOT EXISTS "${root}/explorer/${file}")
            fail("explorer/${file} is named by a page of the explorer, but does not exist")
        endif()
        file(SIZE "${root}/explorer/${file}" size)
        math(EXPR bytes "${bytes} + ${size}")
        if(file MATCHES "\\.html$")
            file(READ "${root}/explorer/${file}" html)
            string(REGEX MATCHALL "(src|href)=\"[^\":#]+\"" links "${html}")
            foreach(link IN LISTS links)
                string(REGEX REPLACE "^(src|href)=\"(.*)\"$" "\\2" link "${link}")
                list(APPEND queue "${link}")
            endforeach()
        endif()
    endwhile()
    with_commas(${bytes} text)
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# A block of README.md, by its name.
function(readme_block name var)
    if(name MATCHES "^(salarydemo|bannerdemo) (transcript|lines|diagram)$")
        cmake_language(CALL ${CMAKE_MATCH_2}_block ${CMAKE_MATCH_1} text)
    elseif(name MATCHES "^(salarydemo|bannerdemo) write error$")
        write_error(${CMAKE_MATCH_1} said)
        string(SUBSTRING "${${var}}" 0 1 first)
        if(first STREQUAL "\n")
            set(text "```\n${said}```\n")
        else()
            string(STRIP "${said}" said)
            set(text "`${said}`")
        endif()
    elseif(name STREQUAL "packages of demo and test")
        list(JOIN packages_demo " " demo)
        list(JOIN packages_test " " test)
        set(text "```sh\napt-get update && apt-get install -y ${demo} ${test}\n```\n")
    elseif(name STREQUAL "presets")
        set(text "| Command | Checks | Needs |\n|---|---|---|\n")
        foreach(preset IN LISTS presets)
            packages_cell(needs ${packages_${preset}})
            string(APPEND text "| `cmake --workflow --preset ${preset}` | ${checks_${preset}} | ${needs} |\n")
        endforeach()
    elseif(name STREQUAL "explorer bytes")
        explorer_bytes(text)
    else()
        set(text unknown_block)
    endif()
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# --- docs/questions.md ------------------------------------------------------

# Builds the snippet NAME with COMPILER; sets STATUS, OUTPUT and PROGRAM.
function(build_snippet compiler name status output program)
    if(NOT EXISTS "${root}/docs/snippets/${name}.cpp")
        fail("docs/questions.md shows docs/snippets/${name}.cpp, which does not exist")
    endif()
    build_target(${compiler} ${name} docs/snippets result text path)
    set(${status} "${result}" PARENT_SCOPE)
    set(${output} "${text}" PARENT_SCOPE)
    set(${program} "${path}" PARENT_SCOPE)
endfunction()

# The errors and warnings of a compiler's OUTPUT, in order, and its notes
# that match NOTES (a regular expression, or "" for none), each without the
# file:line:column: that leads it; each undefined reference the linker
# reports, once, and the line that says the link failed.
function(diagnostics output notes var)
    set(shown "")
    set(references "")
    while(NOT output STREQUAL "")
        take_line(output line)
        if(line MATCHES "^[^ ].*:[0-9]+:[0-9]+: ((error|warning|note): .*)$")
            set(line "${CMAKE_MATCH_1}")
            if(line MATCHES "^note: " AND (notes STREQUAL "" OR NOT line MATCHES "${notes}"))
                continue()
            endif()
        elseif(line MATCHES ": (undefined reference to .*)$")
            set(line "${CMAKE_MATCH_1}")
            if(line IN_LIST references)
                continue()
            endif()
            list(APPEND references "${line}")
        elseif(NOT line MATCHES "^(collect2|clang(\\+\\+)?(-[0-9]+)?): error: ")
            continue()
        endif()
        string(APPEND shown "${line}\n")
    endwhile()
    set(${var} "${shown}" PARENT_SCOPE)
endfunction()

# A program's standard error as the page shows it: the lines that match
# LINES (a regular expression, or "" for all), with what changes from run
# to run (addresses, process ids, this machine's paths) written as "...".
function(shown_errors errors lines var)
    set(shown "")
    string(REPLACE "${WORK}/" "build/" errors "${errors}")
    string(REPLACE "${root}/" "" errors "${errors}")
    while(NOT errors STREQUAL "")
        take_line(errors line)
        if(NOT lines STREQUAL "" AND NOT line MATCHES "${lines}")
            continue()
        endif()
        string(REGEX REPLACE "0x[0-9a-f]+" "0x..." line "${line}")
        string(REGEX REPLACE "==[0-9]+==" "==...==" line "${line}")
        string(REGEX REPLACE "pid=[0-9]+" "pid=..." line "${line}")
        string(APPEND shown "${line}\n")
    endwhile()
    set(${var} "${shown}" PARENT_SCOPE)
endfunction()

# Runs the snippet NAME built by COMPILER; sets STATUS, OUTPUT and ERRORS
# (its standard output and error). A snippet the page shows running must
# run alike each time, or the page's test would fail now and then.
function(run_snippet compiler name status output errors)
    build_snippet(${compiler} ${name} built said program)
    if(NOT built EQUAL 0)
        fail("docs/questions.md shows how ${name} runs, but ${compiler} does not build it:\n${said}")
    endif()
    execute_process(COMMAND "${program}" WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result
                    OUTPUT_VARIABLE printed ERROR_VARIABLE complained)
    set(${status} "${result}" PARENT_SCOPE)
    set(${output} "${printed}" PARENT_SCOPE)
    set(${errors} "${complained}" PARENT_SCOPE)
endfunction()

# The names of every block of DOC, before any is written.
function(block_names doc var)
    file(READ "${root}/${doc}" text)
    string(REGEX MATCHALL "<!-- begin: [^>]*-->" markers "${text}")
    set(names "")
    foreach(marker IN LISTS markers)
        string(REGEX REPLACE "^<!-- begin: (.*) -->$" "\\1" name "${marker}")
        list(APPEND names "${name}")
    endforeach()
    set(${var} "${names}" PARENT_SCOPE)
endfunction()

# A block of docs/questions.md, by its name (COMPILER is g++ or clang++,
# g++ where a name leaves it out; RE a regular expression):
#   listing of SNIPPET                      the file docs/snippets/SNIPPET.cpp
#   [COMPILER ]output of SNIPPET            what it writes to standard output
#   [COMPILER ]standard error of SNIPPET[, lines matching "RE"]
#                                           what it writes to standard error
#   COMPILER diagnostic of SNIPPET[, notes matching "RE"]
#                                           its build's errors and warnings
#   diagnostic flags, COMPILER version      within a line
# A snippet shown running must exit 0 and write nothing to standard error,
# unless the page shows its standard error.
function(questions_block name var)
    find_compiler(clang++ clangxx)
    set(compiler g++)
    if(name MATCHES "^(g\\+\\+|clang\\+\\+) (.*)$")
        set(compiler ${CMAKE_MATCH_1})
        set(kind "${CMAKE_MATCH_2}")
    else()
        set(kind "${name}")
    endif()
    if(compiler STREQUAL "clang++" AND NOT clangxx)
        return() # left as it is, and said so at the end
    endif()
    set(text unknown_block)
    if(name MATCHES "^listing of ([a-z0-9_]+)$")
        set(source "docs/snippets/${CMAKE_MATCH_1}.cpp")
        if(NOT EXISTS "${root}/${source}")
            fail("docs/questions.md shows ${source}, which does not exist")
        endif()
        file(READ "${root}/${source}" listing)
        set(text "```cpp\n${listing}```\n")
    elseif(kind MATCHES "^output of ([a-z0-9_]+)$")
        set(snippet ${CMAKE_MATCH_1})
        run_snippet(${compiler} ${snippet} status printed errors)
        set(shown_errors ${questions_blocks})
        if(compiler STREQUAL "clang++")
            list(FILTER shown_errors INCLUDE REGEX "^clang\\+\\+ standard error of ${snippet}(,|$)")
        else()
            list(FILTER shown_errors INCLUDE REGEX "^standard error of ${snippet}(,|$)")
        endif()
        if((NOT status EQUAL 0 OR NOT errors STREQUAL "") AND NOT shown_errors)
            fail("${snippet}, built by ${compiler}, exited with status ${status}, writing to standard error:\n"
                 "${errors}The page must show its standard error, or the snippet must run cleanly.")
        endif()
        set(text "```text\n${printed}```\n")
    elseif(kind MATCHES "^standard error of ([a-z0-9_]+)(, lines matching \"([^\"]*)\")?$")
        set(snippet ${CMAKE_MATCH_1})
        set(lines "${CMAKE_MATCH_3}")
        run_snippet(${compiler} ${snippet} status printed errors)
        shown_errors("${errors}" "${lines}" shown)
        if(shown STREQUAL "")
            fail("${snippet}, built by ${compiler}, writes nothing to standard error that the page could show")
        endif()
        set(text "```text\n${shown}```\n")
    elseif(kind MATCHES "^diagnostic of ([a-z0-9_]+)(, notes matching \"([^\"]*)\")?$")
        set(snippet ${CMAKE_MATCH_1})
        set(notes "${CMAKE_MATCH_3}")
        build_snippet(${compiler} ${snippet} status output program)
        diagnostics("${output}" "${notes}" shown)
        if(NOT shown MATCHES "(^|\n)(error|warning|undefined reference)")
            fail("${compiler} builds ${snippet} without an error or warning the page could show:\n${output}")
        endif()
        set(text "```text\n${shown}```\n")
    elseif(name STREQUAL "contents")
        contents_block(docs/questions.md text)
    elseif(name STREQUAL "diagnostic flags")
        list(JOIN DEMO_WARNING_FLAGS " " flags)
        set(text "`-std=c++17 ${flags}`")
    elseif(kind STREQUAL "version")
        run(status version ${compiler} -dumpversion)
        string(REGEX MATCH "^[0-9]+" text "${version}")
    endif()
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# --- What to write ------------------------------------------------------

if("notes" IN_LIST PARTS)
    foreach(program salarydemo bannerdemo)
        generate_notes(${program})
    endforeach()
endif()

if("readme" IN_LIST PARTS)
    want_targets(g++ salarydemo bannerdemo)
    demo_read_ci_packages()
    rewrite_blocks(README.md readme_block)
    check_links(README.md "${generated_text}")
endif()

if("questions" IN_LIST PARTS)
    block_names(docs/questions.md questions_blocks)
    foreach(name IN LISTS questions_blocks)
        if(name MATCHES "^((g|clang)\\+\\+ )?(output|standard error|diagnostic) of ([a-z0-9_]+)")
            if(CMAKE_MATCH_2 STREQUAL "clang")
                want_targets(clang++ ${CMAKE_MATCH_4})
            else()
                want_targets(g++ ${CMAKE_MATCH_4})
            endif()
        endif()
    endforeach()
    rewrite_blocks(docs/questions.md questions_block)
    check_links(docs/questions.md "${generated_text}")
    # Every snippet is shown.
    file(GLOB snippets RELATIVE "${root}/docs/snippets" "${root}/docs/snippets/*.cpp")
    foreach(file IN LISTS snippets)
        string(REGEX REPLACE "\\.cpp$" "" snippet "${file}")
        require_blocks(docs/questions.md "${blocks_written}" "listing of ${snippet}")
    endforeach()
    find_compiler(clang++ clangxx)
    if(NOT clangxx)
        message(NOTICE "clang++ is not installed: the clang++ diagnostics of docs/questions.md "
                       "are left as they are, unchecked (Debian: apt-get install clang).")
    endif()
endif()
