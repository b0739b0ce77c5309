# Builds the embedding project's `all` and then the embedded program's own
# target: the program must be missing after the first and present after the
# second. Then installs the embedding project, which must install nothing:
# it has no install rules, and the embedded project gives it none. Called by CTest with cmake -P and these variables:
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

set(prefix "${BUILD_DIR}/installed")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config} --prefix "${prefix}"
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed "${prefix}/*")
if(installed)
    message(FATAL_ERROR "the embedding project's install installs the embedded project's ${installed}")
endif()
