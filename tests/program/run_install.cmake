# Installs the build tree with `cmake --install` into a fresh prefix, all of
# it or one component, and checks what it put there as run_package.cmake
# checks a package. Called by CTest with cmake -P and, besides WORK_DIR (where
# the prefix is made), these variables:
#   BUILD_DIR        the build tree
#   CONFIG           the configuration to install, empty for a single-config
#                    generator
#   COMPONENT        `development` to install the library's component alone,
#                    else empty
#   PROGRAM_IN_TREE  the program's path below the prefix
#   DOC_DIR          the documentation folder below the prefix
#   INCLUDE_DIR      the header folder below the prefix
#   DATA_DIR         the data folder below the prefix
#   OBJDUMP          binutils' objdump for the program's format, if any

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/installed_tree.cmake")

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")
set(options "")
if(CONFIG)
    list(APPEND options --config "${CONFIG}")
endif()
if(COMPONENT)
    list(APPEND options --component "${COMPONENT}")
endif()
# A DESTDIR of the caller's would move the install out of the prefix.
unset(ENV{DESTDIR})
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${options} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
library_files(expected)
if(COMPONENT STREQUAL "development")
    check_installed_files("${prefix}" ${expected})
    return()
endif()
program_files(program "${PROGRAM_IN_TREE}")
check_installed_files("${prefix}" ${program} ${expected})
check_links("${prefix}")
if(OBJDUMP)
    execute_process(COMMAND "${OBJDUMP}" -h "${prefix}/${PROGRAM_IN_TREE}" OUTPUT_VARIABLE headers
                    COMMAND_ERROR_IS_FATAL ANY)
    check_linux_sections("${headers}")
endif()
