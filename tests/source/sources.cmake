# Checks the sources as CI requires them. CHECK=ascii: the C++ and CMake
# sources hold only ASCII, as a compiler on a code page 949 system reads
# UTF-8 wrongly (the program's Korean bytes are escapes). CHECK=format: the
# C++ sources are formatted as .clang-format says. Called by CTest with
# cmake -P and these variables:
#   SOURCE_DIR    the source tree: its files that git tracks, or, outside a
#                 git checkout, its files outside build/
#   FILES         the files to check instead, joined by '|'
#   CLANG_FORMAT  clang-format, for CHECK=format

cmake_minimum_required(VERSION 3.25)

if(CHECK STREQUAL "ascii")
    set(patterns "[.](cpp|h|cmake)$|(^|/)CMakeLists[.]txt$")
elseif(CHECK STREQUAL "format")
    set(patterns "[.](cpp|h)$")
else()
    message(FATAL_ERROR "CHECK must be ascii or format, not '${CHECK}'")
endif()

if(FILES)
    string(REPLACE "|" ";" files "${FILES}")
else()
    find_package(Git QUIET)
    set(status 1)
    if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" ls-files OUTPUT_VARIABLE tracked
                        RESULT_VARIABLE status)
    endif()
    if(status EQUAL 0)
        string(REPLACE "\n" ";" tracked "${tracked}")
    else()
        file(GLOB_RECURSE tracked RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
        list(FILTER tracked EXCLUDE REGEX "^build/")
    endif()
    list(FILTER tracked INCLUDE REGEX "${patterns}")
    list(TRANSFORM tracked PREPEND "${SOURCE_DIR}/")
    set(files "${tracked}")
endif()
if(NOT files)
    message(FATAL_ERROR "no source files to check in ${SOURCE_DIR}")
endif()

if(CHECK STREQUAL "ascii")
    set(offending "")
    foreach(file IN LISTS files)
        file(READ "${file}" hex HEX)
        # A byte from 0x80 up, each byte its two digits and a space.
        string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
        if(bytes MATCHES "[89a-f][0-9a-f] ")
            list(APPEND offending "${file}")
        endif()
    endforeach()
    if(offending)
        list(JOIN offending "\n  " offending)
        message(FATAL_ERROR "these files hold bytes that are not ASCII:\n  ${offending}")
    endif()
else()
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "--style=file:${SOURCE_DIR}/.clang-format" ${files}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "clang-format (above) would change these sources: run clang-format -i on them")
    endif()
endif()
