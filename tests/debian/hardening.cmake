# Runs Debian's hardening-check on the program, whose first five answers
# must be yes: position independent, stack protected, fortified, read-only
# relocations, immediate binding (docs/packages.md explains the other two,
# and why the tool then exits with status 1, so its lines are read instead).
# Called by CTest with cmake -P and these variables:
#   PROGRAM           the program
#   HARDENING_CHECK   hardening-check

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${HARDENING_CHECK}" "${PROGRAM}" OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
set(problems "")
foreach(item "Position Independent Executable" "Stack protected" "Fortify Source functions" "Read-only relocations"
             "Immediate binding")
    if(NOT output MATCHES "\n ${item}: yes")
        string(APPEND problems "\n  hardening-check does not say yes to ${item}")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${PROGRAM} is not hardened as the release build must be:${problems}")
endif()
