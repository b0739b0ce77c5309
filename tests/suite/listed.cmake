# Checks that the suite holds the tests it must: each row below names tests
# (a regular expression of their names) that the run must list where the
# row's conditions hold. A test whose tool's probe in a CMakeLists is
# misspelt, or whose folder's condition is wrong, would otherwise be left
# out without a sound. The tools are looked for here, apart from the
# CMakeLists' own probes; under CI (CI=true), which installs every tool, a
# tool that is not found is a misspelt row. And every test the run lists
# must match a row, so that a row cannot go without a sound either. The
# list is the one the test preset runs (`ctest --preset`, its filters
# applied) when a test preset runs this, else the build's. Called by CTest
# with cmake -P and these variables:
#   SOURCE_DIR, BUILD_DIR  the source and build trees; CTEST, ctest
#   CROSS       ON when the build is cross-compiled (the Windows program
#               runs under wine)
#   SANITIZED   ON for a sanitized build
#   SYSTEM      the system the program is built for (Linux, Windows)
#   BUILD_TYPE  the build type
#   COMPILER    the compiler, as CMake names it (GNU, Clang)
#   CHECKOUT    ON when the source tree is a git checkout
#   ALSO        a further row's name pattern, and ALSO_NEEDS its
#               conditions (all when not given)
#   WITHOUT     a row's name pattern, which is left out

cmake_minimum_required(VERSION 3.25)

# Each row: the names, then the conditions joined by '|': `all`; `native`
# (not cross-compiled) or `cross`; `sanitized` or `unsanitized`; `linux`
# (the program is built for Linux); `release` (a native Linux Release build,
# which makes the .deb); `clang` (built by clang); `debug` (a Debug build);
# `checkout` (the source tree is a git checkout); any other word is a
# program that must be installed.
set(rows
    # GoogleTest's cases, as gtest_discover_tests names them.
    "^[A-Z][A-Za-z0-9]*[.]" all
    "^harness[.]expect_failure[.]" all
    "^wine[.]server_(start|stop)$" cross
    "^program[.]output$" all
    "^program[.]output_comparison$" all
    "^program[.]allocation_failures$" all
    # /dev/full is there under wine too: the only write failure there.
    "^program[.]write_failure$" all
    "^program[.]write_failures$" native|strace
    "^program[.]memcheck$" native|unsanitized|valgrind
    # Memory that really runs out: the sanitizers take over malloc.
    "^program[.]memory_exhausted$" native|unsanitized|linux
    "^harness[.]run_failures[.]malloc[.]" native|unsanitized|linux
    "^program[.]address_space_limits$" native|unsanitized|linux|prlimit
    "^harness[.]run_failures[.]limit[.]" native|unsanitized|linux|prlimit
    "^harness[.]memcheck[.]kept$" native|unsanitized|valgrind
    "^harness[.]run_program[.]" all
    "^harness[.]run_failures[.](full|allocation)[.]" all
    "^harness[.]run_install[.]" all
    "^package[.]make$" all
    "^package[.]program$" all
    "^package[.]install$" all
    "^package[.](dist|source)$" checkout
    "^harness[.]source_package[.]" checkout
    "^harness[.]run_package[.]" all
    "^harness[.]run_failures[.]write[.]" native|strace
    "^refused[.]" all
    "^harness[.]expect_refusal[.]" all
    "^refused[.]every_refusal_has_cases$" all
    "^refused[.]belowCxx17[.]" all
    "^harness[.]covered[.]" all
    "^harness[.]refusals[.]" all
    "^harness[.]catch_all[.]" all
    "^refused[.]every_element_type_tried$" all
    "^harness[.]element_types[.]" all
    "^docs[.]refusals$" all
    "^harness[.]documented[.]" all
    "^cxx20[.]" all
    "^suite[.]claims$" all
    "^harness[.]suite[.](preset|compiler|system|type|standard|cxx20|optimised|sanitized|werror)$" all
    "^harness[.]suite[.]hardened$" release
    "^harness[.]suite[.](hardened_|warnings$|werror_cancelled$)" linux
    "^suite[.]presets$" all
    "^harness[.]presets[.]" all
    "^suite[.]tests$" all
    "^harness[.]suite[.]tests_" all
    "^suite[.]sanitizer[.]" sanitized
    "^embedding[.]install$" native
    "^embedding[.]gcc[.]" native|g++
    "^embedding[.]clang[.]" native|clang++
    "^harness[.]embedding[.]" native
    "^source[.]ascii$" all
    "^source[.]format$" clang-format
    "^harness[.]source[.]ascii(_tree)?$" all
    "^harness[.]source[.]format$" clang-format
    "^source[.]tidy$" clang|debug|run-clang-tidy-14
    "^harness[.]source[.]tidy$" clang|debug|run-clang-tidy-14
    "^builds[.]without_gtest$" native
    "^builds[.]program_only$" native
    "^pages[.]manual$" linux
    "^pages[.]copyright$" linux
    "^harness[.]pages[.]" linux
    "^harness[.]msvc_compile_line[.]" all
    "^debian[.](make|lintian)$" release|lintian
    "^harness[.]debian[.]lintian" release|lintian
    "^debian[.]hardening$" release|hardening-check
    "^harness[.]debian[.]hardening" release|hardening-check)
if(ALSO)
    if(NOT ALSO_NEEDS)
        set(ALSO_NEEDS all)
    endif()
    list(APPEND rows "${ALSO}" "${ALSO_NEEDS}")
endif()
if(WITHOUT)
    list(FIND rows "${WITHOUT}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no row is named ${WITHOUT}")
    endif()
    math(EXPR conditions_at "${at} + 1")
    list(REMOVE_AT rows ${at} ${conditions_at})
endif()

set(command "${CTEST}" --test-dir "${BUILD_DIR}" -N)
if(DEFINED ENV{POINTEE_TEST_PRESET})
    set(command "${CTEST}" --preset "$ENV{POINTEE_TEST_PRESET}" -N)
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE listing ERROR_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} failed:\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" listed "${listing}")
list(TRANSFORM listed REPLACE "^Test +#[0-9]+: " "")

set(missing "")
set(unmatched "${listed}")
set(uninstalled "")
while(rows)
    list(POP_FRONT rows names conditions)
    list(FILTER unmatched EXCLUDE REGEX "${names}")
    string(REPLACE "|" ";" conditions "${conditions}")
    set(needed TRUE)
    set(why "")
    foreach(condition IN LISTS conditions)
        if(condition STREQUAL "all")
            continue()
        elseif(condition STREQUAL "native")
            if(CROSS)
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "cross")
            if(NOT CROSS)
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "sanitized")
            if(NOT SANITIZED)
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "unsanitized")
            if(SANITIZED)
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "linux")
            if(NOT SYSTEM STREQUAL "Linux")
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "clang")
            if(NOT COMPILER STREQUAL "Clang")
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "debug")
            if(NOT BUILD_TYPE STREQUAL "Debug")
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "checkout")
            if(NOT CHECKOUT)
                set(needed FALSE)
            endif()
        elseif(condition STREQUAL "release")
            if(CROSS OR NOT SYSTEM STREQUAL "Linux" OR NOT BUILD_TYPE STREQUAL "Release")
                set(needed FALSE)
            endif()
        else()
            find_program(tool_path ${condition} NO_CACHE)
            if(tool_path)
                string(APPEND why ", ${condition} is installed (${tool_path})")
            else()
                set(needed FALSE)
                if("$ENV{CI}" STREQUAL "true" AND NOT condition IN_LIST uninstalled)
                    list(APPEND uninstalled ${condition})
                endif()
            endif()
            unset(tool_path)
        endif()
    endforeach()
    if(NOT needed)
        continue()
    endif()
    set(found "${listed}")
    list(FILTER found INCLUDE REGEX "${names}")
    if(NOT found)
        string(APPEND missing "\n  ${names}${why}")
    endif()
endwhile()
set(problems "")
if(missing)
    string(APPEND problems "\nthe run lists no test named as these must be (${command}):${missing}")
endif()
if(unmatched)
    list(JOIN unmatched "\n  " unmatched)
    string(APPEND problems "\nthese tests are listed, but no row of listed.cmake names them:\n  ${unmatched}")
endif()
if(uninstalled)
    string(APPEND problems "\nunder CI, which installs every tool the rows name, these are not found: ${uninstalled}")
endif()
if(problems)
    message(FATAL_ERROR "the suite does not hold the tests it must:${problems}")
endif()
