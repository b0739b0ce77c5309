# Fails the program's allocations, or its writes, and checks that each
# failure ends as one the program reports (README.md, "Memory and failures"),
# with the status and error lines of packaging/exit_statuses.cmake, which the
# manual page gives, and never as a crash or a leak. Called by CTest with
# cmake -P and, besides
# run_program.cmake's PROGRAM, EMULATOR, EXPECTED and LINE_END, these:
#   FAULT     what fails: allocation, write or full (each described where
#             it is run, below)
#   STRACE    strace, for FAULT=write
#   WORK_DIR  where each run's standard output and error, and its trace or
#             allocation report, are kept

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../packaging/exit_statuses.cmake")

string(REPLACE "|" ";" emulator "${EMULATOR}")
read_expected_output()
list(LENGTH expected_lines line_count)
string(HEX "${POINTEE_OUT_OF_MEMORY}${line_end}" out_of_memory)
string(HEX "${POINTEE_WRITE_FAILED}${line_end}" write_failed)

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

# Sets `report_found`, and `report_allocations`, `report_live`,
# `report_refused` and `report_null` to the counts of the allocation report a
# run left (see instrumented_new.cpp).
function(read_report)
    set(report_found FALSE PARENT_SCOPE)
    if(EXISTS "${report}")
        file(STRINGS "${report}" counts
             REGEX "^allocations: [0-9]+, live: [0-9]+, refused: [0-9]+, returned null: [0-9]+$")
        if(counts MATCHES "^allocations: ([0-9]+), live: ([0-9]+), refused: ([0-9]+), returned null: ([0-9]+)$")
            set(report_found TRUE PARENT_SCOPE)
            set(report_allocations ${CMAKE_MATCH_1} PARENT_SCOPE)
            set(report_live ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(report_refused ${CMAKE_MATCH_3} PARENT_SCOPE)
            set(report_null ${CMAKE_MATCH_4} PARENT_SCOPE)
        endif()
    endif()
endfunction()

# Runs the program once, started by LAUNCHER (strace, writing `trace`) when
# given, standard output to OUTPUT (default `stdout`, read back unless it is
# /dev/full), and notes under NAME each way it differs from a stop that the
# program reports: status 1, exactly ERROR (hexadecimal) on standard error,
# each of its lines in one write when traced, and the first LINES lines of
# the output (any number of them when LINES is "any").
# The fault must be seen to happen: with INJECTED_WRITE K, the trace shows
# the K-th write to standard output failing with the injected ENOSPC; with
# REFUSES, the allocation report shows at least one allocation refused. With
# COMPLETES as well, a whole run passes too, but only where every refused
# allocation came back as a null pointer from a nothrow new, whose caller may
# absorb it: a refused allocation that throws must end as a reported failure.
# When `clean_live` is set, the run must leave as many live blocks at exit as
# the clean run.
function(check)
    cmake_parse_arguments(PARSE_ARGV 0 run "COMPLETES;REFUSES" "NAME;ERROR;LINES;OUTPUT;INJECTED_WRITE" "LAUNCHER")
    if(NOT run_OUTPUT)
        set(run_OUTPUT "${stdout}")
    endif()
    file(REMOVE "${stdout}" "${report}" "${trace}")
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
    read_report()
    if(run_REFUSES AND NOT report_found)
        string(APPEND problems "; no allocation report at exit")
    elseif(run_REFUSES AND report_refused EQUAL 0)
        string(APPEND problems "; no allocation was refused: the fault did not happen")
    endif()
    if(DEFINED run_INJECTED_WRITE)
        file(STRINGS "${trace}" writes REGEX "^write\\(1, ")
        list(LENGTH writes write_count)
        set(injected "")
        if(write_count GREATER_EQUAL run_INJECTED_WRITE)
            math(EXPR at "${run_INJECTED_WRITE} - 1")
            list(GET writes ${at} injected)
        endif()
        if(NOT injected MATCHES "= -1 ENOSPC .*[(]INJECTED[)]$")
            string(APPEND problems "; write ${run_INJECTED_WRITE} to standard output is not the injected failure "
                                   "(traced: '${writes}')")
        endif()
    endif()
    # A run that may complete and did, with the whole output, nothing on
    # standard error and status 0, its refused allocations all absorbed.
    set(completed FALSE)
    if(run_COMPLETES AND read_back AND status STREQUAL "0" AND error STREQUAL "" AND difference STREQUAL "")
        set(completed TRUE)
        if(run_REFUSES AND report_found AND NOT report_refused EQUAL report_null)
            string(APPEND problems "; it completed, though ${report_refused} refused allocations threw and "
                                   "${report_null} came back as null")
        endif()
    endif()
    if(NOT completed)
        if(NOT status STREQUAL POINTEE_EXIT_FAILURE)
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
        if(NOT report_found)
            string(APPEND problems "; no allocation report at exit")
        elseif(NOT report_live STREQUAL clean_live)
            string(APPEND problems "; blocks left allocated at exit: ${report_live}, a clean run leaves ${clean_live}")
        endif()
    endif()
    if(NOT problems STREQUAL "")
        string(SUBSTRING "${problems}" 2 -1 problems)
        set(failures "${failures}\n${run_NAME}: ${problems}" PARENT_SCOPE)
    endif()
endfunction()

# Runs the program once, with no fault, started by the launcher given, if
# any, and keeps its allocation report: sets `status`, `difference` (see
# compare_output) and the report's counts (see read_report).
macro(clean_run)
    set(ENV{POINTEE_ALLOCATION_REPORT} "${report}")
    file(REMOVE "${report}")
    execute_process(COMMAND ${ARGN} ${PROGRAM} OUTPUT_FILE "${stdout}" ERROR_FILE "${stderr}" RESULT_VARIABLE status)
    file(READ "${stdout}" output HEX)
    compare_output("${output}")
    read_report()
endmacro()

if(FAULT STREQUAL "allocation")
    # PROGRAM is linked with instrumented_new.cpp. A clean run counts its
    # allocations and the blocks it leaves live at exit. Then each allocation
    # K fails in two runs, alone (a passing shortage) and with every later one
    # (an exhausted heap, where the error path must allocate nothing). Each
    # run stops: the first lines of the output, status 1 and exactly the
    # out-of-memory line on standard error (it may complete only where the
    # refused allocations came back as null, see check). Either way it leaves
    # as many live blocks as the clean run.
    clean_run(${emulator})
    file(READ "${stderr}" error_text)
    if(NOT status STREQUAL "0" OR NOT difference STREQUAL "" OR NOT error_text STREQUAL "" OR NOT report_found
       OR report_allocations EQUAL 0 OR NOT report_refused EQUAL 0)
        file(READ "${report}" counts)
        message(FATAL_ERROR "the counting run did not succeed: status '${status}', standard error '${error_text}', "
                            "standard output ${difference}, report '${counts}'")
    endif()
    set(allocations ${report_allocations})
    set(clean_live ${report_live})
    message(STATUS "a clean run allocates ${allocations} times and leaves ${clean_live} blocks live at exit")
    set(ALLOCATION_fails "alone")
    set(ALLOCATIONS_FROM_fails "and every later one")
    foreach(allocation RANGE 1 ${allocations})
        foreach(failing IN ITEMS ALLOCATION ALLOCATIONS_FROM)
            set(ENV{POINTEE_FAIL_${failing}} ${allocation})
            check(NAME "allocation ${allocation} of ${allocations} ${${failing}_fails}" REFUSES COMPLETES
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
          REFUSES ERROR "${out_of_memory}${write_failed}")
elseif(FAULT STREQUAL "write")
    # PROGRAM as for allocation, under STRACE. A clean run must write each
    # line in a write of its own; then, for each line K, a run fails the K-th
    # write with ENOSPC, as a full disk does: the lines before it, status 1
    # and exactly the write-failure line on standard error, in one write, so
    # that other output cannot tear it. Only the writes to the two output
    # files are traced and counted (a sanitizer's runtime writes to pipes of
    # its own), so the K-th write is the K-th line's.
    set(strace ${STRACE} -qq -P ${stdout} -P ${stderr} -e trace=write -e signal=none -o ${trace})
    clean_run(${strace})
    write_sizes(sizes 1)
    line_sizes(expected_sizes "${expected_output}")
    if(NOT status STREQUAL "0" OR NOT difference STREQUAL "" OR NOT sizes STREQUAL expected_sizes OR NOT report_found
       OR report_allocations EQUAL 0)
        message(FATAL_ERROR "a clean run must write each line in a write of its own: writes of '${sizes}' bytes, "
                            "lines of '${expected_sizes}' (status '${status}', standard output ${difference}, "
                            "allocation report found: ${report_found}; see ${trace})")
    endif()
    set(allocations ${report_allocations})
    foreach(write RANGE 1 ${line_count})
        math(EXPR before "${write} - 1")
        check(NAME "write ${write} of ${line_count}" LAUNCHER ${strace} -e inject=write:error=ENOSPC:when=${write}
              INJECTED_WRITE ${write} ERROR "${write_failed}" LINES ${before})
    endforeach()
    # One more run fails the first write and then memory: the out-of-memory
    # line, then the write-failure line, each in one write. The last
    # allocation comes after the first line.
    set(ENV{POINTEE_FAIL_ALLOCATIONS_FROM} ${allocations})
    check(NAME "write 1, then allocation ${allocations} of ${allocations} and every later one" LAUNCHER ${strace}
          -e inject=write:error=ENOSPC:when=1 INJECTED_WRITE 1 REFUSES ERROR "${out_of_memory}${write_failed}"
          LINES 0)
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
