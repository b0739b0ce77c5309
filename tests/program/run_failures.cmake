# Fails the program's allocations, or its writes, and checks that each
# failure ends as one the program reports (README.md, "Memory and failures"),
# never as a crash or a leak. Called by CTest with cmake -P and, besides
# run_program.cmake's PROGRAM, EMULATOR, EXPECTED and LINE_END, these:
#   FAULT     what fails: allocation, write or full (each described where
#             it is run, below)
#   STRACE    strace, for FAULT=write
#   WORK_DIR  where each run's standard output and error, and its trace or
#             allocation report, are kept

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")

string(REPLACE "|" ";" emulator "${EMULATOR}")
read_expected_output()
list(LENGTH expected_lines line_count)
string(HEX "pointee-search-demo: error: out of memory${line_end}" out_of_memory)
string(HEX "pointee-search-demo: error: could not write to standard output${line_end}" write_failed)

set(failures "")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(stdout "${WORK_DIR}/stdout")
set(stderr "${WORK_DIR}/stderr")
set(report "${WORK_DIR}/allocations")
set(trace "${WORK_DIR}/writes.strace")

# Sets `out` to the sizes of the writes to descriptor `fd` in the trace.
function(write_sizes out fd)
    file(STRINGS "${trace}" writes REGEX "^write\\(${fd}, ")
    list(TRANSFORM writes REPLACE ".* = " "")
    set(${out} "${writes}" PARENT_SCOPE)
endfunction()

# Sets `out` to the size of each line of the hexadecimal `hex`.
function(line_sizes out hex)
    split_lines(lines "${hex}")
    set(sizes "")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" digits)
        math(EXPR size "${digits} / 2")
        list(APPEND sizes ${size})
    endforeach()
    set(${out} "${sizes}" PARENT_SCOPE)
endfunction()

# Runs the program once, started by LAUNCHER (strace, writing `trace`) when
# given, standard output to OUTPUT (default `stdout`, read back unless it is
# /dev/full), and notes under NAME each way it differs from a stop that the
# program reports: status 1, exactly ERROR (hexadecimal) on standard error,
# each of its lines in one write when traced, and the first LINES lines of
# the output (any number of them when LINES is "any"). With COMPLETES, a
# whole run passes too. When `clean_live` is set, the run must leave as many
# live blocks at exit as the clean run.
function(check)
    cmake_parse_arguments(PARSE_ARGV 0 run "COMPLETES" "NAME;ERROR;LINES;OUTPUT" "LAUNCHER")
    if(NOT run_OUTPUT)
        set(run_OUTPUT "${stdout}")
    endif()
    file(REMOVE "${stdout}" "${report}")
    execute_process(COMMAND ${run_LAUNCHER} ${emulator} ${PROGRAM} OUTPUT_FILE "${run_OUTPUT}" ERROR_FILE "${stderr}"
                    RESULT_VARIABLE status)
    file(READ "${stderr}" error HEX)
    set(problems "")
    set(read_back FALSE)
    if(run_OUTPUT STREQUAL stdout)
        set(read_back TRUE)
        file(READ "${stdout}" output HEX)
        compare_output("${output}")
    endif()
    # A run that may complete and did, with the whole output, nothing on
    # standard error and status 0, passes as it is.
    set(completed FALSE)
    if(run_COMPLETES AND read_back AND status STREQUAL "0" AND error STREQUAL "" AND difference STREQUAL "")
        set(completed TRUE)
    endif()
    if(NOT completed)
        if(NOT status STREQUAL "1")
            string(APPEND problems "; status '${status}'")
        endif()
        if(NOT error STREQUAL run_ERROR)
            show(error_shown "${error}")
            show(expected_shown "${run_ERROR}")
            string(APPEND problems "; standard error ${error_shown}, expected ${expected_shown}")
        elseif(run_LAUNCHER)
            write_sizes(writes 2)
            line_sizes(sizes "${run_ERROR}")
            if(NOT writes STREQUAL sizes)
                string(APPEND problems "; standard error in writes of '${writes}' bytes, not one per line: '${sizes}'")
            endif()
        endif()
        if(read_back AND whole_lines STREQUAL "")
            string(APPEND problems "; standard output not a start of the expected one, at ${difference}")
        elseif(read_back AND NOT run_LINES STREQUAL "any" AND NOT whole_lines EQUAL run_LINES)
            string(APPEND problems "; ${whole_lines} lines on standard output, expected ${run_LINES}")
        endif()
    endif()
    if(DEFINED clean_live)
        if(NOT EXISTS "${report}")
            string(APPEND problems "; no allocation report at exit")
        else()
            file(STRINGS "${report}" live REGEX "live: [0-9]+$")
            string(REGEX REPLACE ".*live: " "" live "${live}")
            if(NOT live STREQUAL clean_live)
                string(APPEND problems "; blocks left allocated at exit: ${live}, a clean run leaves ${clean_live}")
            endif()
        endif()
    endif()
    if(NOT problems STREQUAL "")
        string(SUBSTRING "${problems}" 2 -1 problems)
        set(failures "${failures}\n${run_NAME}: ${problems}" PARENT_SCOPE)
    endif()
endfunction()

if(FAULT STREQUAL "allocation")
    # PROGRAM is linked with instrumented_new.cpp. A clean run counts its
    # allocations and the blocks it leaves live at exit. Then each allocation
    # K fails in two runs, alone (a passing shortage) and with every later one
    # (an exhausted heap, where the error path must allocate nothing). Each
    # run either copes (the whole output, nothing on standard error, status
    # 0) or stops: the first lines of the output, status 1 and exactly the
    # out-of-memory line on standard error. Either way it leaves as many live
    # blocks as the clean run.
    set(ENV{POINTEE_ALLOCATION_REPORT} "${report}")
    execute_process(COMMAND ${emulator} ${PROGRAM} OUTPUT_FILE "${stdout}" ERROR_FILE "${stderr}"
                    RESULT_VARIABLE status)
    file(READ "${stdout}" output HEX)
    compare_output("${output}")
    file(READ "${stderr}" error_text)
    file(STRINGS "${report}" counts REGEX "^allocations: [1-9][0-9]*, live: [0-9]+$")
    if(NOT status STREQUAL "0" OR NOT difference STREQUAL "" OR NOT error_text STREQUAL ""
       OR NOT counts MATCHES "^allocations: ([0-9]+), live: ([0-9]+)$")
        message(FATAL_ERROR "the counting run did not succeed: status '${status}', standard error '${error_text}', "
                            "standard output ${difference}, report '${counts}'")
    endif()
    set(allocations ${CMAKE_MATCH_1})
    set(clean_live ${CMAKE_MATCH_2})
    message(STATUS "a clean run allocates ${allocations} times and leaves ${clean_live} blocks live at exit")
    set(ALLOCATION_fails "alone")
    set(ALLOCATIONS_FROM_fails "and every later one")
    foreach(allocation RANGE 1 ${allocations})
        foreach(failing IN ITEMS ALLOCATION ALLOCATIONS_FROM)
            set(ENV{POINTEE_FAIL_${failing}} ${allocation})
            check(NAME "allocation ${allocation} of ${allocations} ${${failing}_fails}" COMPLETES
                  ERROR "${out_of_memory}" LINES any)
            unset(ENV{POINTEE_FAIL_${failing}})
        endforeach()
    endforeach()
    # Last, memory runs out after a write has failed: standard output is
    # /dev/full and the last allocation, which comes after the first line
    # has been written, fails with every later one. Standard error is the
    # out-of-memory line, then the write-failure line.
    set(ENV{POINTEE_FAIL_ALLOCATIONS_FROM} ${allocations})
    check(NAME "/dev/full, then allocation ${allocations} of ${allocations} and every later one" OUTPUT /dev/full
          ERROR "${out_of_memory}${write_failed}")
elseif(FAULT STREQUAL "write")
    # PROGRAM as for allocation, under STRACE. A clean run must write each
    # line in a write of its own; then, for each line K, a run fails the K-th
    # write with ENOSPC, as a full disk does: the lines before it, status 1
    # and exactly the write-failure line on standard error, in one write, so
    # that other output cannot tear it. Only the writes to the two output
    # files are traced and counted (a sanitizer's runtime writes to pipes of
    # its own), so the K-th write is the K-th line's.
    set(strace ${STRACE} -qq -P ${stdout} -P ${stderr} -e trace=write -e signal=none -o ${trace})
    set(ENV{POINTEE_ALLOCATION_REPORT} "${report}")
    execute_process(COMMAND ${strace} ${PROGRAM} OUTPUT_FILE "${stdout}" ERROR_FILE "${stderr}"
                    RESULT_VARIABLE status)
    unset(ENV{POINTEE_ALLOCATION_REPORT})
    file(READ "${stdout}" output HEX)
    compare_output("${output}")
    write_sizes(sizes 1)
    line_sizes(expected_sizes "${expected_output}")
    file(STRINGS "${report}" allocations REGEX "^allocations: [1-9][0-9]*")
    string(REGEX REPLACE "^allocations: ([0-9]+).*" "\\1" allocations "${allocations}")
    if(NOT status STREQUAL "0" OR NOT difference STREQUAL "" OR NOT sizes STREQUAL expected_sizes OR NOT allocations)
        message(FATAL_ERROR "a clean run must write each line in a write of its own: writes of '${sizes}' bytes, "
                            "lines of '${expected_sizes}' (status '${status}', standard output ${difference}, "
                            "${allocations} allocations; see ${trace})")
    endif()
    foreach(write RANGE 1 ${line_count})
        math(EXPR before "${write} - 1")
        check(NAME "write ${write} of ${line_count}" LAUNCHER ${strace} -e inject=write:error=ENOSPC:when=${write}
              ERROR "${write_failed}" LINES ${before})
    endforeach()
    # One more run fails the first write and then memory: the out-of-memory
    # line, then the write-failure line, each in one write. The last
    # allocation comes after the first line.
    set(ENV{POINTEE_FAIL_ALLOCATIONS_FROM} ${allocations})
    check(NAME "write 1, then allocation ${allocations} of ${allocations} and every later one" LAUNCHER ${strace}
          -e inject=write:error=ENOSPC:when=1 ERROR "${out_of_memory}${write_failed}" LINES 0)
elseif(FAULT STREQUAL "full")
    # Standard output is /dev/full, which refuses every write and has nothing
    # to read back: status 1 and exactly the write-failure line on standard
    # error. It needs no tracer, so it runs under an emulator too.
    check(NAME "/dev/full" OUTPUT /dev/full ERROR "${write_failed}")
else()
    message(FATAL_ERROR "FAULT must be allocation, write or full, not '${FAULT}'")
endif()

if(failures)
    message(FATAL_ERROR "runs that did not end as a reported failure:${failures}")
endif()
