# Builds the embedding project's `all` and then the embedded program's own
# target: the program must be missing after the first and present after the
# second. Called by CTest with cmake -P and these variables:
#   BUILD_DIR  the embedding project's build tree
#   CONFIG     the configuration to build, empty for a single-config generator
#   PROGRAM    the program's path in that tree

cmake_minimum_required(VERSION 3.25)

set(config "")
if(CONFIG)
    set(config --config "${CONFIG}")
endif()
# `ctest --build-and-test` cleans the tree before it builds; a program left
# from an earlier run, when the tests run again without that, must not hide
# one that `all` builds.
file(REMOVE "${PROGRAM}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" ${config} COMMAND_ERROR_IS_FATAL ANY)
if(EXISTS "${PROGRAM}")
    message(FATAL_ERROR "the embedding project's `all` built ${PROGRAM}, which it must leave out")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" ${config} --target pointee-search-demo
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "the target pointee-search-demo did not build ${PROGRAM}")
endif()
