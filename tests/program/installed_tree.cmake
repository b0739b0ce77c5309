# Checks of an installed tree, for run_package.cmake (an unpacked archive) and
# run_install.cmake (a `cmake --install`), which set DOC_DIR, the
# documentation folder below the tree's top, and for the library's files
# INCLUDE_DIR and DATA_DIR, GNUInstallDirs' folders for headers and for data.

# The project's source tree, in which this file lies.
get_filename_component(installed_tree_source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

# Sets `out` to the files, below the tree's top, of the program's install
# component (Unspecified): the program (`program`, its path) and, in DOC_DIR,
# the README with the pages, the chart and the license it links to; for a
# Linux program also the manual page, in GNUInstallDirs' folder. Debian's own
# files (copyright, changelog.gz) belong to the .deb alone.
function(program_files out program)
    set(files "${program}" "${DOC_DIR}/README.md" "${DOC_DIR}/LICENSE" "${DOC_DIR}/bench/find_cost.png")
    if(NOT program MATCHES "[.]exe$")
        list(APPEND files share/man/man1/pointee-search-demo.1.gz)
    endif()
    file(GLOB pages RELATIVE "${installed_tree_source_dir}" "${installed_tree_source_dir}/docs/*.md")
    list(TRANSFORM pages PREPEND "${DOC_DIR}/")
    list(APPEND files ${pages})
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Sets `out` to the files of the library's install component, `development`:
# the header, and the CMake package that find_package(pointee_search) reads.
function(library_files out)
    set(package "${DATA_DIR}/cmake/pointee_search")
    set(${out} "${INCLUDE_DIR}/pointee_search/find.h" "${package}/pointee_searchConfig.cmake"
               "${package}/pointee_searchConfigVersion.cmake" PARENT_SCOPE)
endfunction()

# Fails unless the tree `root` holds exactly the files given after it, as
# paths below it.
function(check_installed_files root)
    set(expected ${ARGN})
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/*")
    set(extra ${found})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${found})
    if(extra OR missing)
        message(FATAL_ERROR "${root} holds [${extra}], which it should not, and lacks [${missing}]")
    endif()
endfunction()

# Sets `out` to the anchors of the Markdown file `page`'s headings, as the
# README's host makes them: lower case, punctuation other than hyphens and
# underscores dropped, each space a hyphen, and -1, -2, ... after a repeat.
function(heading_anchors out page)
    file(READ "${page}" text)
    # Brackets and semicolons would break the list of lines; in a heading
    # they are punctuation, dropped anyway.
    string(REGEX REPLACE "[][;]" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(anchors "")
    set(in_code OFF)
    foreach(line IN LISTS lines)
        if(line MATCHES "^ *```")
            if(in_code)
                set(in_code OFF)
            else()
                set(in_code ON)
            endif()
        elseif(NOT in_code AND line MATCHES "^ *#+ +(.*[^# ])[ #]*$")
            string(TOLOWER "${CMAKE_MATCH_1}" anchor)
            string(REGEX REPLACE "[!-,./:-@\\^`{-~]" "" anchor "${anchor}")
            string(REPLACE " " "-" anchor "${anchor}")
            set(unique "${anchor}")
            set(repeat 0)
            while(unique IN_LIST anchors)
                math(EXPR repeat "${repeat} + 1")
                set(unique "${anchor}-${repeat}")
            endwhile()
            list(APPEND anchors "${unique}")
        endif()
    endforeach()
    set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

# Fails unless every relative link of every Markdown page below `root` leads
# to a file below it and, where it names an anchor in a page, to a heading of
# that page.
function(check_links root)
    file(GLOB_RECURSE pages "${root}/*.md")
    set(checked 0)
    set(anchors_checked 0)
    foreach(page IN LISTS pages)
        file(READ "${page}" text)
        get_filename_component(page_dir "${page}" DIRECTORY)
        file(RELATIVE_PATH shown "${root}" "${page}")
        # A link's "](" is marked first and every other bracket dropped: a
        # CMake list does not split inside square brackets.
        string(REPLACE "](" "<link>" text "${text}")
        string(REGEX REPLACE "[][]" " " text "${text}")
        string(REGEX MATCHALL "<link>[^) ]+[)]" links "${text}")
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^<link>(.*)[)]$" "\\1" link "${link}")
            if(link MATCHES "^[a-z]+:")
                continue()
            endif()
            set(file_part "${link}")
            set(anchor "")
            if(link MATCHES "^([^#]*)#(.*)$")
                set(file_part "${CMAKE_MATCH_1}")
                set(anchor "${CMAKE_MATCH_2}")
            endif()
            set(target "${page}")
            if(NOT file_part STREQUAL "")
                set(target "${page_dir}/${file_part}")
            endif()
            cmake_path(IS_PREFIX root "${target}" NORMALIZE below)
            if(NOT EXISTS "${target}")
                message(FATAL_ERROR "${shown} links to ${link}, which the tree lacks")
            elseif(NOT below)
                message(FATAL_ERROR "${shown} links to ${link}, which leads out of the tree")
            endif()
            math(EXPR checked "${checked} + 1")
            if(NOT anchor STREQUAL "" AND target MATCHES "[.]md$")
                heading_anchors(anchors "${target}")
                if(NOT anchor IN_LIST anchors)
                    message(FATAL_ERROR "${shown} links to ${link}, but that page's headings give [${anchors}]")
                endif()
                math(EXPR anchors_checked "${anchors_checked} + 1")
            endif()
        endforeach()
    endforeach()
    # The pages have links with and without anchors: a check that finds none
    # has stopped reading them.
    if(checked EQUAL 0 OR anchors_checked EQUAL 0)
        message(FATAL_ERROR "found ${checked} links, ${anchors_checked} of them with anchors, in: ${pages}")
    endif()
endfunction()

# Fails if the Linux program that objdump's `headers` (-h) describe has a
# .comment section: the compilers' version notes, removed after the link.
function(check_linux_sections headers)
    if(headers MATCHES "file format elf" AND headers MATCHES "\n( *[0-9]+ [.]comment[ \t][^\n]*)")
        message(FATAL_ERROR "the program keeps its .comment section:\n${CMAKE_MATCH_1}")
    endif()
endfunction()
