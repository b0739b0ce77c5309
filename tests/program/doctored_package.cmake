# Copies the package that cpack left with one fault and checks the copy as
# run_package.cmake checks the package, which must then fail: a test of that
# script's own checks. Called by CTest with cmake -P, run_package.cmake's
# variables and this one:
#   DOCTOR   the fault: "stray" (a file more), "missing" (no LICENSE),
#            "doubled" (a second archive beside it), "renamed" (its folder
#            named otherwise), "link" and "anchor" (a link of the README to
#            a file, or a heading, that is not there), "outside" (a link to
#            a file that is there, outside the package), "unstripped" (the
#            build tree's program in it), "commented" (a .comment section
#            added to the program), "windowed" (the program made a GUI
#            one), "dated" (its files' times not those in the program's PE
#            header), "stamped" (the packaged program given as the build
#            tree's, whose PE header must have no time),
#            "executable_data" (the program replaced by EXECUTABLE_DATA) or
#            "none" (the package as it is, for a test that expects another)
#   OBJCOPY  binutils' objcopy, for "commented" and "windowed"
#   EXECUTABLE_DATA  the program linked with its data executable, stripped

cmake_minimum_required(VERSION 3.25)

file(GLOB archives "${PACKAGE_DIR}/*.${ARCHIVE_EXTENSION}")
list(LENGTH archives count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .${ARCHIVE_EXTENSION} in ${PACKAGE_DIR}, found: ${archives}")
endif()
get_filename_component(archive_name "${archives}" NAME)
string(REGEX REPLACE "[.]${ARCHIVE_EXTENSION}$" "" top "${archive_name}")
set(doctored "${WORK_DIR}/doctored")
file(REMOVE_RECURSE "${doctored}")
file(MAKE_DIRECTORY "${doctored}/package")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archives}" WORKING_DIRECTORY "${doctored}"
                COMMAND_ERROR_IS_FATAL ANY)
set(times "")
if(DOCTOR STREQUAL "stray")
    file(WRITE "${doctored}/${top}/stray.txt" "")
elseif(DOCTOR STREQUAL "missing")
    file(REMOVE "${doctored}/${top}/${DOC_DIR}/LICENSE")
elseif(DOCTOR STREQUAL "doubled")
    file(COPY_FILE "${archives}" "${doctored}/package/another.${ARCHIVE_EXTENSION}")
elseif(DOCTOR STREQUAL "renamed")
    file(RENAME "${doctored}/${top}" "${doctored}/another")
    set(top another)
elseif(DOCTOR STREQUAL "link")
    file(APPEND "${doctored}/${top}/${DOC_DIR}/README.md" "\n[gone](docs/gone.md)\n")
elseif(DOCTOR STREQUAL "outside")
    # Beside the folder that run_package.cmake unpacks the package into.
    file(WRITE "${WORK_DIR}/outside.md" "# Outside\n")
    file(RELATIVE_PATH outside "${WORK_DIR}/unpacked/${top}/${DOC_DIR}" "${WORK_DIR}/outside.md")
    file(APPEND "${doctored}/${top}/${DOC_DIR}/README.md" "\n[outside](${outside})\n")
elseif(DOCTOR STREQUAL "executable_data")
    file(COPY_FILE "${EXECUTABLE_DATA}" "${doctored}/${top}/${PROGRAM_IN_ARCHIVE}")
elseif(DOCTOR STREQUAL "anchor")
    file(APPEND "${doctored}/${top}/${DOC_DIR}/README.md" "\n[gone](docs/windows.md#gone)\n")
elseif(DOCTOR STREQUAL "commented")
    file(WRITE "${doctored}/comment" "GCC: a compiler's note\n")
    execute_process(COMMAND "${OBJCOPY}" --add-section ".comment=${doctored}/comment"
                            "${doctored}/${top}/${PROGRAM_IN_ARCHIVE}" COMMAND_ERROR_IS_FATAL ANY)
elseif(DOCTOR STREQUAL "windowed")
    execute_process(COMMAND "${OBJCOPY}" --subsystem windows "${doctored}/${top}/${PROGRAM_IN_ARCHIVE}"
                    COMMAND_ERROR_IS_FATAL ANY)
elseif(DOCTOR STREQUAL "stamped")
    set(BUILT_PROGRAM "${doctored}/${top}/${PROGRAM_IN_ARCHIVE}")
elseif(DOCTOR STREQUAL "unstripped")
    file(COPY_FILE "${BUILT_PROGRAM}" "${doctored}/${top}/${PROGRAM_IN_ARCHIVE}")
elseif(DOCTOR STREQUAL "dated")
    set(times "--mtime=2001-02-03 04:05:06 UTC")
elseif(NOT DOCTOR STREQUAL "none")
    message(FATAL_ERROR "DOCTOR names no fault this script makes: '${DOCTOR}'")
endif()
if(ARCHIVE_EXTENSION STREQUAL "zip")
    set(pack cf "${doctored}/package/${archive_name}" --format=zip)
else()
    set(pack czf "${doctored}/package/${archive_name}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar ${pack} ${times} "${top}" WORKING_DIRECTORY "${doctored}"
                COMMAND_ERROR_IS_FATAL ANY)

set(PACKAGE_DIR "${doctored}/package")
include("${CMAKE_CURRENT_LIST_DIR}/run_package.cmake")
