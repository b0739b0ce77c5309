# Fails the program's allocations, or its writes, one at a time and checks
# that each failure ends as one the program reports, never as a crash. Called
# by CTest with cmake -P and, besides run_program.cmake's PROGRAM, EMULATOR,
# EXPECTED and LINE_END, these:
#   FAULT     allocation: PROGRAM is linked with allocation_count.cpp; a clean
#             run counts its allocations, then each run makes one of them
#             throw std::bad_alloc, from the first to the last. Each run either
#             needed no such allocation (the whole output, nothing on standard
#             error, status 0) or stops: the first lines of the output, then
#             status 1 and exactly the out-of-memory line on standard error.
#             write: under STRACE, a clean run must write each line in a write
#             of its own; then each run fails the K-th write with ENOSPC, as a
#             full disk does, for each line K: the lines before it, status 1
#             and exactly the write-failure line on standard error.
#             full: standard output is /dev/full, which refuses every write
#             and has nothing to read back: status 1 and exactly the
#             write-failure line on standard error. Needs no tracer, so it
#             runs under an emulator too.
#   STRACE    strace, for FAULT=write
#   WORK_DIR  where each run's standard output and error are kept
#
# Outputs are compared as hexadecimal: file(READ) as text drops the CR of a
# CR LF line end.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
if(LINE_END STREQUAL "CRLF")
    set(line_end "\r\n")
else()
    set(line_end "\n")
endif()
file(READ "${EXPECTED}" text)
string(REPLACE "\n" "${line_end}" text "${text}")
string(HEX "${text}" expected)
string(REGEX MATCHALL "[^\n]*\n" lines "${text}")
set(expected_lines "")
foreach(line IN LISTS lines)
    string(HEX "${line}" line)
    list(APPEND expected_lines ${line})
endforeach()
list(LENGTH expected_lines line_count)
string(HEX "pointee-search-demo: error: out of memory${line_end}" out_of_memory)
string(HEX "pointee-search-demo: error: could not write to standard output${line_end}" write_failed)

set(failures "")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(stdout "${WORK_DIR}/stdout")
set(stderr "${WORK_DIR}/stderr")

# Runs the program under `launcher`; sets `status`, and `output` and `error`
# in hexadecimal.
macro(run launcher)
    execute_process(COMMAND ${launcher} ${emulator} ${PROGRAM} OUTPUT_FILE "${stdout}" ERROR_FILE "${stderr}"
                    RESULT_VARIABLE status)
    file(READ "${stdout}" output HEX)
    file(READ "${stderr}" error HEX)
endmacro()

# Runs the program under `launcher` and notes, under `name`, any outcome
# other than those allowed: a whole run, when `may_complete` is true, or a
# stop with status 1, `error_line` alone on standard error and the first lines
# of the output (exactly `lines` of them when it is a number, else any).
function(check name launcher may_complete error_line lines)
    run("${launcher}")
    if(may_complete AND status STREQUAL "0" AND output STREQUAL expected AND error STREQUAL "")
        return()
    endif()
    set(allowed_output FALSE)
    set(head "")
    foreach(count RANGE ${line_count})
        if(output STREQUAL head AND (NOT lines MATCHES "^[0-9]+$" OR count EQUAL lines))
            set(allowed_output TRUE)
        endif()
        if(count LESS line_count)
            list(GET expected_lines ${count} line)
            string(APPEND head "${line}")
        endif()
    endforeach()
    if(NOT status STREQUAL "1" OR NOT error STREQUAL error_line OR NOT allowed_output)
        file(READ "${stdout}" output_text)
        file(READ "${stderr}" error_text)
        set(failures "${failures}\n${name}: status '${status}', standard error '${error_text}', "
                     "standard output '${output_text}'" PARENT_SCOPE)
    endif()
endfunction()

if(FAULT STREQUAL "allocation")
    set(ENV{POINTEE_REPORT_ALLOCATIONS} 1)
    run("")
    unset(ENV{POINTEE_REPORT_ALLOCATIONS})
    file(READ "${stderr}" error_text)
    if(NOT status STREQUAL "0" OR NOT output STREQUAL expected
       OR NOT error_text MATCHES "^allocations: ([1-9][0-9]*)\r?\n$")
        message(FATAL_ERROR "the counting run did not succeed: status '${status}', standard error '${error_text}'")
    endif()
    set(allocations ${CMAKE_MATCH_1})
    message(STATUS "a clean run allocates ${allocations} times")
    foreach(allocation RANGE 1 ${allocations})
        set(ENV{POINTEE_FAIL_ALLOCATION} ${allocation})
        check("allocation ${allocation} of ${allocations}" "" TRUE "${out_of_memory}" any)
    endforeach()
elseif(FAULT STREQUAL "write")
    # Only the writes to the output file are traced and counted (a
    # sanitizer's runtime writes to pipes of its own).
    set(strace ${STRACE} -qq -P ${stdout} -e trace=write -e signal=none)
    set(trace "${WORK_DIR}/writes.strace")
    run("${strace};-o;${trace}")
    file(STRINGS "${trace}" writes REGEX "^write\\(1, ")
    set(sizes "")
    foreach(write IN LISTS writes)
        string(REGEX REPLACE ".* = " "" size "${write}")
        list(APPEND sizes ${size})
    endforeach()
    set(line_sizes "")
    foreach(line IN LISTS expected_lines)
        string(LENGTH "${line}" digits)
        math(EXPR size "${digits} / 2")
        list(APPEND line_sizes ${size})
    endforeach()
    if(NOT status STREQUAL "0" OR NOT output STREQUAL expected OR NOT sizes STREQUAL line_sizes)
        message(FATAL_ERROR "a clean run must write each line in a write of its own: writes of ${sizes} bytes, "
                            "lines of ${line_sizes} (status '${status}'; see ${trace})")
    endif()
    foreach(write RANGE 1 ${line_count})
        math(EXPR before "${write} - 1")
        check("write ${write} of ${line_count}" "${strace};-o;/dev/null;-e;inject=write:error=ENOSPC:when=${write}"
              FALSE "${write_failed}" ${before})
    endforeach()
elseif(FAULT STREQUAL "full")
    execute_process(COMMAND ${emulator} ${PROGRAM} OUTPUT_FILE /dev/full ERROR_FILE "${stderr}" RESULT_VARIABLE status)
    file(READ "${stderr}" error HEX)
    if(NOT status STREQUAL "1" OR NOT error STREQUAL write_failed)
        file(READ "${stderr}" error_text)
        set(failures "\n/dev/full: status '${status}', standard error '${error_text}'")
    endif()
else()
    message(FATAL_ERROR "FAULT must be allocation, write or full, not '${FAULT}'")
endif()

if(failures)
    message(FATAL_ERROR "runs that did not end as a reported failure:${failures}")
endif()
