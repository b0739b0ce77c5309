# Checks the compile line of the program in an MSVC-style build (cl or
# clang-cl): the warning level, standard conformance, the static runtime, no
# time stamps (/Brepro), no flag that only GCC and Clang understand, and a
# version resource for the resource compiler.
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -P check_msvc_compile_line.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON file GET "${commands}" ${index} file)
    if(file MATCHES "/app/main\\.cpp$")
        string(JSON command GET "${commands}" ${index} command)
    elseif(file MATCHES "/app/version\\.rc$")
        set(resource_found TRUE)
    endif()
endforeach()
if(NOT DEFINED command)
    message(FATAL_ERROR "no compile line for app/main.cpp in ${COMPILE_COMMANDS}")
endif()
separate_arguments(arguments UNIX_COMMAND "${command}")

if(NOT resource_found)
    message(FATAL_ERROR "the program's version resource (app/version.rc) is not compiled")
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
