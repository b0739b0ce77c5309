# Runs the program as a process, with arguments it must ignore, and checks
# what it did: status 0 (packaging/exit_statuses.cmake's, which the manual
# page gives too), nothing on standard error, and EXPECTED on standard
# output byte for byte; else it names the first line that differs. Called by
# CTest with cmake -P (and included by run_package.cmake) with these
# variables:
#   PROGRAM   the program to run
#   ECHO      echo_arguments, built as the program is: started the same way
#             first, it shows that the arguments arrive
#   EMULATOR  what runs it when it was cross-compiled, items joined by '|'
#   EXPECTED  the expected standard output, with LF line ends
#   LINE_END  CRLF where the C runtime writes text-mode newlines, else LF
#   WORK_DIR  where the actual output is left for inspection

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../packaging/exit_statuses.cmake")

string(REPLACE "|" ";" emulator "${EMULATOR}")
read_expected_output()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/actual_output.txt")

# One with a space in it, one that looks like an option.
set(arguments --ignored-argument "two words" -x)

# Runs `program` with the arguments, standard output to `output_file`.
function(run_with_arguments program output_file)
    execute_process(COMMAND ${emulator} ${program} ${arguments} OUTPUT_FILE "${output_file}" ERROR_VARIABLE error
                    RESULT_VARIABLE status)
    set(error "${error}" PARENT_SCOPE)
    set(status "${status}" PARENT_SCOPE)
endfunction()

set(echoed "${WORK_DIR}/echoed_arguments.txt")
run_with_arguments("${ECHO}" "${echoed}")
file(READ "${echoed}" echoed_hex HEX)
list(JOIN arguments "${line_end}" arguments_text)
string(HEX "${arguments_text}${line_end}" arguments_hex)
if(NOT status EQUAL 0 OR NOT echoed_hex STREQUAL arguments_hex)
    show(echoed_shown "${echoed_hex}")
    message(FATAL_ERROR "the arguments did not arrive as given: echo_arguments wrote ${echoed_shown} "
                        "(status '${status}') for '${arguments}'")
endif()

run_with_arguments("${PROGRAM}" "${actual}")
if(NOT status EQUAL POINTEE_EXIT_SUCCESS)
    message(FATAL_ERROR "expected status ${POINTEE_EXIT_SUCCESS}, got '${status}'")
endif()
if(NOT error STREQUAL "")
    message(FATAL_ERROR "unexpected standard error:\n${error}")
endif()
file(READ "${actual}" output HEX)
compare_output("${output}")
if(NOT difference STREQUAL "")
    message(FATAL_ERROR "standard output differs from ${EXPECTED} at ${difference} (the whole output: ${actual})")
endif()
