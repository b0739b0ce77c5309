# Compiles a case that must not compile and checks why it did not: the output
# holds the refusal's message, word for word, as the one error. Called by CTest
# with cmake -P and these variables:
#   TARGET             the case's target
#   REFUSAL            the refusal's name, or
#   MESSAGE            the text that the one error must hold instead
#   HEADER             find.h, which states each refusal's message
#   COMPILE_COMMANDS   the build's compile database, or, without one,
#   BUILD_DIR, CONFIG  the build tree and the configuration under test

cmake_minimum_required(VERSION 3.25)
if(DEFINED MESSAGE)
    set(message "${MESSAGE}")
    set(expected "\"${MESSAGE}\"")
else()
    include("${CMAKE_CURRENT_LIST_DIR}/refusals.cmake")
    read_refusals("${HEADER}")
    if(NOT REFUSAL IN_LIST refusal_names)
        message(FATAL_ERROR "find.h has no refusal named ${REFUSAL}: it has ${refusal_names}")
    endif()
    set(message "${refusal_message_${REFUSAL}}")
    set(expected "the refusal ${REFUSAL}")
endif()

if(DEFINED COMPILE_COMMANDS)
    # The case's own compile line is run directly, so cases run side by side.
    include("${CMAKE_CURRENT_LIST_DIR}/compile_commands.cmake")
    find_compile_line("${COMPILE_COMMANDS}" "[/\\]${TARGET}[.]dir[/\\]" command)
    if(NOT DEFINED command)
        message(FATAL_ERROR "${TARGET} has no compile line in ${COMPILE_COMMANDS}")
    endif()
    separate_arguments(arguments NATIVE_COMMAND "${command}")
    execute_process(COMMAND ${arguments} WORKING_DIRECTORY "${command_DIRECTORY}" OUTPUT_VARIABLE output
                    ERROR_VARIABLE output RESULT_VARIABLE status)
else()
    # Without a database (Visual Studio), the target is built in the
    # configuration under test. MSBuild lists every error again in its
    # summary; that copy is left out.
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --config "${CONFIG}" --target "${TARGET}" --
                            -clp:NoSummary
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
endif()

if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled, but must be refused")
endif()
# GCC and Clang write "error:", MSVC "error C2338:".
string(REGEX MATCHALL "error( C[0-9]+)?:" errors "${output}")
list(LENGTH errors error_count)
if(NOT error_count EQUAL 1)
    message(FATAL_ERROR "expected exactly one error, ${expected}; got ${error_count}:\n${output}")
endif()
string(FIND "${output}" "${message}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the one error is not ${expected}, \"${message}\":\n${output}")
endif()
