# Checks the compile line of the program in an MSVC-style build (cl or
# clang-cl): the warning level, standard conformance, the static runtime, no
# time stamps (/Brepro), no flag that only GCC and Clang understand, 32-bit
# code, and a version resource for a resource compiler that exists.
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -P check_msvc_compile_line.cmake

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../tests/refused/compile_commands.cmake")
find_compile_line("${COMPILE_COMMANDS}" "[/\\]app[/\\]main[.]cpp$" command)
find_compile_line("${COMPILE_COMMANDS}" "[/\\]app[/\\]version[.]rc( |$)" resource_command)
if(NOT DEFINED command)
    message(FATAL_ERROR "no compile line for app/main.cpp in ${COMPILE_COMMANDS}")
endif()
separate_arguments(arguments UNIX_COMMAND "${command}")

if(NOT DEFINED resource_command)
    message(FATAL_ERROR "the program's version resource (app/version.rc) is not compiled")
endif()
# With clang-cl, CMake preprocesses the resource and then runs the resource
# compiler named after "++"; it must exist.
separate_arguments(resource_arguments UNIX_COMMAND "${resource_command}")
list(FIND resource_arguments "++" at)
if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET resource_arguments ${at} resource_compiler)
else()
    list(GET resource_arguments 0 resource_compiler)
endif()
find_program(resource_compiler_path "${resource_compiler}" NO_CACHE)
if(NOT resource_compiler_path)
    message(FATAL_ERROR "the resource compiler ${resource_compiler} does not exist:\n${resource_command}")
endif()
# The program is a 32-bit one; clang-cl, which compiles for x64 unless told
# otherwise, is told so by its target (cl is 32-bit by which cl it is).
list(GET arguments 0 compiler)
if(compiler MATCHES "clang-cl[^/\\]*$" AND NOT arguments MATCHES "(^|;)--target=i686-")
    message(FATAL_ERROR "the program is not compiled for 32-bit Windows (i686):\n${command}")
endif()
foreach(required /W4 /permissive- /utf-8 /Brepro)
    if(NOT required IN_LIST arguments)
        message(FATAL_ERROR "${required} is missing from the compile line:\n${command}")
    endif()
endforeach()
if(NOT arguments MATCHES "(^|;)[-/]MTd?(;|$)")
    message(FATAL_ERROR "the runtime is not linked statically (/MT or /MTd):\n${command}")
endif()
foreach(argument IN LISTS arguments)
    if(argument MATCHES "^-(W[a-z]|f[a-z]|std=|pedantic)")
        message(FATAL_ERROR "${argument} is a GCC-style flag, given to an MSVC-style compiler:\n${command}")
    endif()
endforeach()
message(STATUS "MSVC-style compile line of app/main.cpp: ok")
