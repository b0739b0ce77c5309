# Fails the program's allocations, or its writes, and checks that each
# failure ends as one the program reports (README.md, "Memory and failures"),
# with the status and error lines of packaging/exit_statuses.cmake, which the
# manual page gives, and never as a crash or a leak. Called by CTest with
# cmake -P and, besides
# run_program.cmake's PROGRAM, EMULATOR, EXPECTED and LINE_END, these:
#   FAULT     what fails: allocation, write, full, malloc or limit (each
#             described where it is run, below)
#   STRACE    strace, for FAULT=write
#   PRELOAD   failing_malloc.cpp's library, for FAULT=malloc
#   PRLIMIT   util-linux's prlimit, for FAULT=limit, and RESOURCE the limit
#             it sets (--as, the address space, unless given)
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
# No run takes more than a few seconds, under wine or strace too; one that
# hangs (a new handler that returns, say) is cut off and reported.
set(run_timeout 60)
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
# run left (see instrumented_new.cpp). failing_malloc.cpp's report has the
# first and the third alone: its refused calls all return null, which the C
# library's and the runtime's callers may absorb.
function(read_report)
    set(report_found FALSE PARENT_SCOPE)
    if(EXISTS "${report}")
        file(STRINGS "${report}" counts REGEX "^allocations: ")
        if(counts MATCHES "^allocations: ([0-9]+), live: ([0-9]+), refused: ([0-9]+), returned null: ([0-9]+)$")
            set(report_found TRUE PARENT_SCOPE)
            set(report_allocations ${CMAKE_MATCH_1} PARENT_SCOPE)
            set(report_live ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(report_refused ${CMAKE_MATCH_3} PARENT_SCOPE)
            set(report_null ${CMAKE_MATCH_4} PARENT_SCOPE)
        elseif(counts MATCHES "^allocations: ([0-9]+), refused: ([0-9]+)$")
            set(report_found TRUE PARENT_SCOPE)
            set(report_allocations ${CMAKE_MATCH_1} PARENT_SCOPE)
            set(report_refused ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(report_null ${CMAKE_MATCH_2} PARENT_SCOPE)
        endif()
    endif()
endfunction()

# Runs the program once, started by LAUNCHER when given (TRACED: strace,
# writing `trace`), standard output to OUTPUT (default `stdout`, read back
# unless it is /dev/full), and notes under NAME each way it differs from a
# stop that the program reports: status 1, exactly ERROR (hexadecimal) on
# standard error, each of its lines in one write when traced, and the first
# LINES lines of the output (any number of them when LINES is "any").
# The fault must be seen to happen: with INJECTED_WRITE K, the trace shows
# the K-th write to standard output failing with the injected ENOSPC; with
# REFUSES, the allocation report shows at least one allocation refused. With
# COMPLETES as well, a whole run passes too, but only where every refused
# allocation came back as a null pointer from a nothrow new, whose caller may
# absorb it: a refused allocation that throws must end as a reported failure;
# traced, each line of a whole run's output is a write of its own.
# When `clean_live` is set, the run must leave as many live blocks at exit as
# the clean run. With LIMIT, the run is started under that limit of RESOURCE,
# in bytes, where a run that the loader cannot start (status 127, nothing on
# standard output) is not the program's failure. Sets `run_outcome` to
# not_started, completed, stopped (a failure the program reported as it must)
# or faulty.
function(check)
    cmake_parse_arguments(PARSE_ARGV 0 run "COMPLETES;REFUSES;TRACED" "NAME;ERROR;LINES;OUTPUT;INJECTED_WRITE;LIMIT"
                          "LAUNCHER")
    if(NOT run_OUTPUT)
        set(run_OUTPUT "${stdout}")
    endif()
    set(limited "")
    if(DEFINED run_LIMIT)
        set(limited "${PRLIMIT}" ${RESOURCE}=${run_LIMIT} --)
    endif()
    file(REMOVE "${stdout}" "${report}" "${trace}")
    execute_process(COMMAND ${run_LAUNCHER} ${limited} ${emulator} ${PROGRAM} OUTPUT_FILE "${run_OUTPUT}"
                    ERROR_FILE "${stderr}" RESULT_VARIABLE status TIMEOUT ${run_timeout})
    file(READ "${stderr}" error HEX)
    set(problems "")
    set(read_back FALSE)
    if(run_OUTPUT STREQUAL stdout)
        set(read_back TRUE)
        file(READ "${stdout}" output HEX)
        compare_output("${output}")
    endif()
    if(DEFINED run_LIMIT AND status STREQUAL "127" AND read_back AND output STREQUAL "")
        set(run_outcome not_started PARENT_SCOPE)
        return()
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
        if(run_TRACED)
            write_sizes(writes 1)
            line_sizes(sizes "${expected_output}")
            if(NOT writes STREQUAL sizes)
                string(APPEND problems "; it completed, but wrote standard output in writes of '${writes}' bytes, "
                                       "not one per line: '${sizes}'")
            endif()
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
        elseif(run_TRACED)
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
        set(run_outcome faulty PARENT_SCOPE)
    elseif(completed)
        set(run_outcome completed PARENT_SCOPE)
    else()
        set(run_outcome stopped PARENT_SCOPE)
    endif()
endfunction()

# Runs the program once, with no fault, started by the launcher given, if
# any, and keeps its allocation report: sets `status`, `difference` (see
# compare_output) and the report's counts (see read_report).
macro(clean_run)
    set(ENV{POINTEE_ALLOCATION_REPORT} "${report}")
    file(REMOVE "${report}")
    execute_process(COMMAND ${ARGN} ${PROGRAM} OUTPUT_FILE "${stdout}" ERROR_FILE "${stderr}" RESULT_VARIABLE status
                    TIMEOUT ${run_timeout})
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
        check(NAME "write ${write} of ${line_count}" TRACED LAUNCHER ${strace}
              -e inject=write:error=ENOSPC:when=${write} INJECTED_WRITE ${write} ERROR "${write_failed}"
              LINES ${before})
    endforeach()
    # One more run fails the first write and then memory: the out-of-memory
    # line, then the write-failure line, each in one write. The last
    # allocation comes after the first line.
    set(ENV{POINTEE_FAIL_ALLOCATIONS_FROM} ${allocations})
    check(NAME "write 1, then allocation ${allocations} of ${allocations} and every later one" TRACED
          LAUNCHER ${strace} -e inject=write:error=ENOSPC:when=1 INJECTED_WRITE 1 REFUSES
          ERROR "${out_of_memory}${write_failed}" LINES 0)
elseif(FAULT STREQUAL "malloc")
    # PROGRAM is the program itself, with PRELOAD loaded before the C
    # library, whose allocation functions it counts and fails; started by
    # STRACE when given, which traces the writes. A clean run counts the
    # calls. Then each call K fails in two runs: alone, a passing shortage
    # that the C library or the runtime may absorb (the run completes, or
    # stops), and with every later one, as memory that runs out and stays
    # exhausted does: from call 1 on, the runtime's own reserve for throwing
    # is never made either. A run that stops has the first lines of the
    # output, status 1 and exactly the out-of-memory line on standard error;
    # traced, a run that completes wrote each line in a write of its own.
    if(STRACE)
        set(launcher ${STRACE} -qq -P ${stdout} -P ${stderr} -e trace=write -e signal=none -o ${trace}
                     -E LD_PRELOAD=${PRELOAD})
        set(traced TRACED)
    else()
        set(launcher ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD})
        set(traced "")
    endif()
    clean_run(${launcher})
    file(READ "${stderr}" error_text)
    set(sizes "")
    set(expected_sizes "")
    if(STRACE)
        write_sizes(sizes 1)
        line_sizes(expected_sizes "${expected_output}")
    endif()
    if(NOT status STREQUAL "0" OR NOT difference STREQUAL "" OR NOT error_text STREQUAL "" OR NOT report_found
       OR report_allocations EQUAL 0 OR NOT report_refused EQUAL 0 OR NOT sizes STREQUAL expected_sizes)
        message(FATAL_ERROR "the counting run did not succeed: status '${status}', standard error '${error_text}', "
                            "standard output ${difference}, allocation report found: ${report_found}, writes of "
                            "'${sizes}' bytes for lines of '${expected_sizes}'")
    endif()
    set(allocations ${report_allocations})
    message(STATUS "a clean run calls the C library's allocation functions ${allocations} times")
    foreach(allocation RANGE 1 ${allocations})
        set(ENV{POINTEE_FAIL_MALLOC} ${allocation})
        check(NAME "C library allocation ${allocation} of ${allocations} alone" ${traced} REFUSES COMPLETES
              ERROR "${out_of_memory}" LINES any LAUNCHER ${launcher})
        unset(ENV{POINTEE_FAIL_MALLOC})
        set(ENV{POINTEE_FAIL_MALLOCS_FROM} ${allocation})
        check(NAME "C library allocation ${allocation} of ${allocations} and every later one" ${traced} REFUSES
              ERROR "${out_of_memory}" LINES any LAUNCHER ${launcher})
        unset(ENV{POINTEE_FAIL_MALLOCS_FROM})
    endforeach()
    # Last, the reserve is never made (call 1 fails alone), standard output
    # is /dev/full, and memory runs out after the first line: the run cannot
    # unwind, and still says both.
    set(ENV{POINTEE_FAIL_MALLOC} 1)
    set(ENV{POINTEE_FAIL_MALLOCS_FROM} ${allocations})
    set(name "C library allocation 1, /dev/full, then allocation ${allocations} of ${allocations} and every later one")
    check(NAME "${name}" OUTPUT /dev/full REFUSES ERROR "${out_of_memory}${write_failed}"
          LAUNCHER ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD})
elseif(FAULT STREQUAL "limit")
    # PROGRAM, the program itself, run by PRLIMIT under a limit of its
    # address space (RLIMIT_AS), as on a machine whose memory has run out:
    # from the smallest limit at which the loader starts it, where not even
    # the runtime's own reserve for throwing can be made, up in steps of a
    # page to where it completes, and a margin above. Each run completes, or
    # stops with the first lines of the output, status 1 and exactly the
    # out-of-memory line; at least one must stop.
    if(NOT DEFINED RESOURCE)
        set(RESOURCE --as)
    endif()
    set(step 4096)
    set(margin 262144)
    # Sets `outcome` to how a run under `limit` bytes ends, noting nothing.
    function(probe limit)
        check(NAME probe LIMIT ${limit} COMPLETES ERROR "${out_of_memory}" LINES any)
        set(outcome ${run_outcome} PARENT_SCOPE)
    endfunction()
    set(high 16777216)
    probe(${high})
    while(NOT outcome STREQUAL "completed" AND high LESS 1073741824)
        math(EXPR high "${high} * 2")
        probe(${high})
    endwhile()
    if(NOT outcome STREQUAL "completed")
        check(NAME "${high} bytes of address space" LIMIT ${high} COMPLETES ERROR "${out_of_memory}" LINES any)
        message(FATAL_ERROR "it does not complete even with ${high} bytes of address space:${failures}")
    endif()
    # The smallest limit at which the loader starts it, to a page.
    set(top ${high})
    set(low 0)
    math(EXPR gap "${high} - ${low}")
    while(gap GREATER step)
        math(EXPR middle "(${low} + ${high}) / 2 / ${step} * ${step}")
        probe(${middle})
        if(outcome STREQUAL "not_started")
            set(low ${middle})
        else()
            set(high ${middle})
        endif()
        math(EXPR gap "${high} - ${low}")
    endwhile()
    set(stops 0)
    set(last ${top})
    set(completed_at "")
    foreach(limit RANGE ${high} ${top} ${step})
        if(limit GREATER last)
            break()
        endif()
        check(NAME "${limit} bytes of address space" LIMIT ${limit} COMPLETES ERROR "${out_of_memory}" LINES any)
        if(run_outcome STREQUAL "stopped")
            math(EXPR stops "${stops} + 1")
        elseif(run_outcome STREQUAL "completed" AND completed_at STREQUAL "")
            set(completed_at ${limit})
            math(EXPR last "${limit} + ${margin}")
        endif()
    endforeach()
    message(STATUS "from ${high} bytes of address space, where the loader starts it, it stops ${stops} times and "
                   "completes from ${completed_at} on")
    if(stops EQUAL 0)
        set(failures "${failures}\nfrom ${high} bytes on: no limit made it run out of memory: the fault did not happen")
    endif()
elseif(FAULT STREQUAL "full")
    # Standard output is /dev/full, which refuses every write and has nothing
    # to read back: status 1 and exactly the write-failure line on standard
    # error. It needs no tracer, so it runs under an emulator too. Natively,
    # standard output is also a closed descriptor, the same way.
    check(NAME "/dev/full" OUTPUT /dev/full ERROR "${write_failed}")
    if(NOT emulator)
        check(NAME "a closed standard output" ERROR "${write_failed}" LINES 0 LAUNCHER sh -c "exec \"$@\" >&-" sh)
    endif()
else()
    message(FATAL_ERROR "FAULT must be allocation, write, full, malloc or limit, not '${FAULT}'")
endif()

if(failures)
    message(FATAL_ERROR "runs that did not end as a reported failure:${failures}")
endif()
