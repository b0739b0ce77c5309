# Runs the program as a process, with arguments it must ignore, and checks
# what it did. Called by CTest with cmake -P and these variables:
#   PROGRAM   the program to run
#   EMULATOR  what runs it when it was cross-compiled, items joined by '|'
#   EXPECTED  the expected standard output, with LF line ends
#   LINE_END  CRLF where the C runtime writes text-mode newlines, else LF
#   WORK_DIR  where the actual and expected outputs are left for inspection

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
set(command ${emulator} ${PROGRAM} --ignored-argument "two words" -x)

file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/actual_output.txt")
set(expected "${EXPECTED}")
if(LINE_END STREQUAL "CRLF")
    file(READ "${EXPECTED}" text)
    string(REPLACE "\n" "\r\n" text "${text}")
    set(expected "${WORK_DIR}/expected_output_crlf.txt")
    file(WRITE "${expected}" "${text}")
endif()

execute_process(COMMAND ${command} OUTPUT_FILE "${actual}" ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected status 0, got '${status}'")
endif()
if(NOT error STREQUAL "")
    message(FATAL_ERROR "unexpected standard error:\n${error}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "standard output differs from ${expected}; see ${actual}")
endif()
