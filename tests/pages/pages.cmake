# Checks the pages that the packages ship, as built. Called by CTest with
# cmake -P and CHECK, and for each check these variables:
#   CHECK=manual     the configured manual page, PAGE, and its TEMPLATE: its
#                    title and NAME section name PROGRAM_NAME, the program;
#                    the version in its title is VERSION, the project's; its
#                    EXIT STATUS entries are packaging/exit_statuses.cmake's
#                    statuses, in order, and it quotes each of that file's
#                    error lines; the template names each of those values by
#                    its variable, so that none is typed in to go stale.
#   CHECK=copyright  the Debian copyright file, COPYRIGHT, names the years
#                    and the holder that LICENSE names, and its Expat text
#                    is LICENSE's text, line for line.

cmake_minimum_required(VERSION 3.25)

set(problems "")
if(CHECK STREQUAL "manual")
    include("${CMAKE_CURRENT_LIST_DIR}/../../packaging/exit_statuses.cmake")
    file(READ "${PAGE}" page)
    string(TOUPPER "${PROGRAM_NAME}" title)
    if(NOT page MATCHES "\n[.]TH ${title} 1 ")
        string(REGEX MATCH "\n[.]TH [^\n]*" title_line "${page}")
        string(APPEND problems "\n  its title does not name ${title}, section 1:${title_line}")
    endif()
    if(NOT page MATCHES "\n[.]SH NAME\n${PROGRAM_NAME} \\\\- ")
        string(REGEX MATCH "\n[.]SH NAME\n[^\n]*" name_line "${page}")
        string(APPEND problems "\n  its NAME section does not name ${PROGRAM_NAME}:${name_line}")
    endif()
    if(NOT page MATCHES "\n[.]TH [^\n]* \"${PROGRAM_NAME} ${VERSION}\" ")
        string(REGEX MATCH "\n[.]TH [^\n]*" title "${page}")
        string(APPEND problems "\n  its title does not name version ${VERSION}:${title}")
    endif()
    # The statuses: each `.TP` entry's `.B` line in the EXIT STATUS section.
    string(REGEX MATCH "\n[.]SH \"EXIT STATUS\"\n(.*)" section "${page}")
    string(REGEX REPLACE "\n[.]SH .*" "" section "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "[.]TP\n[.]B [^\n]*" entries "${section}")
    list(TRANSFORM entries REPLACE "^[.]TP\n[.]B " "")
    set(statuses ${POINTEE_EXIT_SUCCESS} ${POINTEE_EXIT_FAILURE})
    if(NOT entries STREQUAL statuses)
        list(JOIN entries ", " entries)
        list(JOIN statuses ", " statuses)
        string(APPEND problems "\n  its exit statuses are ${entries}; the program's are ${statuses}")
    endif()
    foreach(line "${POINTEE_OUT_OF_MEMORY}" "${POINTEE_WRITE_FAILED}")
        string(FIND "${section}" "\"${line}\"" at)
        if(at EQUAL -1)
            string(APPEND problems "\n  its EXIT STATUS section does not quote the error line \"${line}\"")
        endif()
    endforeach()
    file(READ "${TEMPLATE}" template)
    foreach(variable PROJECT_VERSION POINTEE_EXIT_SUCCESS POINTEE_EXIT_FAILURE POINTEE_OUT_OF_MEMORY
                     POINTEE_WRITE_FAILED)
        string(FIND "${template}" "@${variable}@" at)
        if(at EQUAL -1)
            string(APPEND problems "\n  ${TEMPLATE} does not name @${variable}@")
        endif()
    endforeach()
elseif(CHECK STREQUAL "copyright")
    file(STRINGS "${LICENSE}" license_lines REGEX "^Copyright ")
    file(STRINGS "${COPYRIGHT}" copyright_lines REGEX "^Copyright: ")
    list(TRANSFORM license_lines REPLACE "^Copyright [(]c[)] " "")
    list(TRANSFORM copyright_lines REPLACE "^Copyright: " "")
    if(NOT license_lines OR NOT copyright_lines STREQUAL license_lines)
        string(APPEND problems "\n  its Copyright is '${copyright_lines}', LICENSE's '${license_lines}'")
    endif()
    # The license's own text follows its Copyright line and an empty line;
    # the copyright file's is the License: Expat paragraph, each line
    # indented by a space, an empty line written as " .".
    file(READ "${LICENSE}" license_text)
    file(READ "${COPYRIGHT}" copyright_text)
    string(REGEX MATCH "\nCopyright [^\n]*\n\n(.*)$" _ "${license_text}")
    set(license_body "${CMAKE_MATCH_1}")
    string(REGEX MATCH "\nLicense: Expat\n(( [^\n]*\n)+)" _ "${copyright_text}")
    set(expat_body "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|\n) [.]\n" "\\1\n" expat_body "${expat_body}")
    string(REGEX REPLACE "(^|\n) [.]\n" "\\1\n" expat_body "${expat_body}")
    string(REGEX REPLACE "(^|\n) " "\\1" expat_body "${expat_body}")
    if(license_body STREQUAL "" OR NOT expat_body STREQUAL license_body)
        string(APPEND problems "\n  its License: Expat text is not LICENSE's text:\n${expat_body}")
    endif()
    set(PAGE "${COPYRIGHT}")
else()
    message(FATAL_ERROR "CHECK must be manual or copyright, not '${CHECK}'")
endif()
if(problems)
    message(FATAL_ERROR "${PAGE} is not what it must say:${problems}")
endif()
