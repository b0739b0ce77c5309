# Runs a command that must fail, and passes only when it fails with
# FAILS_WITH in its output: a test of a test script's own check, given what
# that check must catch. Unlike PASS_REGULAR_EXPRESSION, which makes CTest
# ignore the exit status, a check that only printed its message would not
# pass. Called by CTest as
#   cmake -DFAILS_WITH=<text> -P expect_failure.cmake -- <command>...
# The text is compared with the output's white space run together, as CMake
# breaks a long message's lines at its spaces.

cmake_minimum_required(VERSION 3.25)

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT command OR FAILS_WITH STREQUAL "")
    message(FATAL_ERROR "usage: cmake -DFAILS_WITH=<text> -P expect_failure.cmake -- <command>...")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
string(FIND "${flat}" "${FAILS_WITH}" at)
if(status EQUAL 0)
    message(FATAL_ERROR "the command passed, but must fail with \"${FAILS_WITH}\":\n${output}")
endif()
if(at EQUAL -1)
    message(FATAL_ERROR "the command failed, but not with \"${FAILS_WITH}\":\n${output}")
endif()
