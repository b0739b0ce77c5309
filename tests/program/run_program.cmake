# Runs the program as a process, with arguments it must ignore, and checks
# what it did: status 0, nothing on standard error, and EXPECTED on standard
# output byte for byte; else it names the first line that differs. Called by
# CTest with cmake -P (and included by run_package.cmake) with these
# variables:
#   PROGRAM   the program to run
#   EMULATOR  what runs it when it was cross-compiled, items joined by '|'
#   EXPECTED  the expected standard output, with LF line ends
#   LINE_END  CRLF where the C runtime writes text-mode newlines, else LF
#   WORK_DIR  where the actual output is left for inspection

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")

string(REPLACE "|" ";" emulator "${EMULATOR}")
read_expected_output()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/actual_output.txt")

execute_process(COMMAND ${emulator} ${PROGRAM} --ignored-argument "two words" -x OUTPUT_FILE "${actual}"
                ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected status 0, got '${status}'")
endif()
if(NOT error STREQUAL "")
    message(FATAL_ERROR "unexpected standard error:\n${error}")
endif()
file(READ "${actual}" output HEX)
compare_output("${output}")
if(NOT difference STREQUAL "")
    message(FATAL_ERROR "standard output differs from ${EXPECTED} at ${difference} (the whole output: ${actual})")
endif()
