# Builds a target that must not compile and checks why it did not: the
# output holds REFUSAL, word for word, and exactly one error. Called by CTest
# with cmake -P and these variables:
#   BUILD_DIR  the build tree
#   TARGET     the target to build
#   REFUSAL    the assertion's message

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${TARGET}" OUTPUT_VARIABLE output
                ERROR_VARIABLE output RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled, but must be refused")
endif()
string(FIND "${output}" "${REFUSAL}" at)
string(REGEX MATCHALL "error:" errors "${output}")
list(LENGTH errors error_count)
if(at EQUAL -1 OR NOT error_count EQUAL 1)
    message(FATAL_ERROR "expected the one error \"${REFUSAL}\", got ${error_count} errors:\n${output}")
endif()
