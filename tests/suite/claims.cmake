# Checks that a build is what its preset claims (tests/suite/CMakeLists.txt
# gives each preset's claims): from what CMake found, from the compile lines
# it wrote and, for the link, from the program itself. Called by CTest with
# cmake -P and these variables; a claim that is "-" or empty is not checked:
#   PRESET            the preset the build was configured with (POINTEE_PRESET)
#   COMPILER          the compiler claimed, as CMake names it (GNU, Clang)
#   SYSTEM            the system claimed, as CMake names it (Linux, Windows)
#   TYPE              the build type claimed (Debug, Release, MinSizeRel),
#                     and OPTIMISED: ON for an optimised program, OFF for not
#   HARDENED          ON: the program carries every hardening flag PAGE
#                     names, in effect; OFF: none of its compile flags
#   SANITIZED         ON: the program is built with sanitizers; OFF: without
#   WERROR            ON: warnings are errors (-Werror, /WX); OFF: they are not
#   STANDARD          the C++ standard the program claims (17 for C++17)
#   CXX20_FOLDERS     source folders, joined by '|', each of which must have
#                     C++20 compile lines: the C++20 tests are there
#   BUILT_BY          the compiler CMake found, BUILT_FOR the system and
#                     BUILT_AS the build type
#   SOURCE_DIR        the source tree, COMPILE_COMMANDS the compile database
#   PROGRAM           the program, READELF binutils' readelf for its headers
#   TARGET            the program's target, whose compile line is read
#                     (pointee-search-demo when not given)
#   PROCESSOR         the processor it is built for
#   PAGE              docs/packages.md, which names the hardening flags
#   WARNINGS_PAGE     docs/development.md, which names the warnings every
#                     build of GCC or clang compiles the program with
# A test preset names itself in the environment, POINTEE_TEST_PRESET, and
# must be the configure preset's namesake.

cmake_minimum_required(VERSION 3.25)

set(problems "")
macro(problem text)
    string(APPEND problems "\n  ${text}")
endmacro()

if(DEFINED ENV{POINTEE_TEST_PRESET} AND NOT "$ENV{POINTEE_TEST_PRESET}" STREQUAL PRESET)
    problem("the test preset is $ENV{POINTEE_TEST_PRESET}, but the build was configured by the preset '${PRESET}'")
endif()
if(COMPILER MATCHES "^[^-]" AND NOT BUILT_BY STREQUAL COMPILER)
    problem("built by ${BUILT_BY}, not ${COMPILER}")
endif()
if(SYSTEM MATCHES "^[^-]" AND NOT BUILT_FOR STREQUAL SYSTEM)
    problem("built for ${BUILT_FOR}, not ${SYSTEM}")
endif()
if(TYPE MATCHES "^[^-]" AND NOT BUILT_AS STREQUAL TYPE)
    problem("built as '${BUILT_AS}', not ${TYPE}")
endif()
if(NOT TARGET)
    set(TARGET pointee-search-demo)
endif()

# Sets `out` to the standard of a compile line's arguments: "c++17",
# "gnu++20", ... from the last -std=, /std: or -std: (MSVC) among them.
function(standard_of out arguments)
    set(standard "")
    foreach(argument IN LISTS arguments)
        if(argument MATCHES "^[-/]std[=:]((c|gnu)[+][+][0-9a-z]+)$")
            set(standard "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${out} "${standard}" PARENT_SCOPE)
endfunction()

# The program's compile line, and each folder's C++20 lines.
file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
string(REPLACE "|" ";" cxx20_folders "${CXX20_FOLDERS}")
set(cxx20_found "")
unset(program_line)
foreach(index RANGE ${last})
    string(JSON command GET "${commands}" ${index} command)
    string(JSON file GET "${commands}" ${index} file)
    separate_arguments(arguments NATIVE_COMMAND "${command}")
    if(NOT DEFINED program_line AND command MATCHES "[/\\]${TARGET}[.]dir[/\\]")
        set(program_line "${command}")
        set(program_arguments "${arguments}")
    endif()
    foreach(folder IN LISTS cxx20_folders)
        cmake_path(IS_PREFIX SOURCE_DIR "${file}" NORMALIZE in_tree)
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
        if(in_tree AND relative MATCHES "^${folder}/" AND NOT folder IN_LIST cxx20_found)
            standard_of(standard "${arguments}")
            if(standard STREQUAL "c++20")
                list(APPEND cxx20_found "${folder}")
            endif()
        endif()
    endforeach()
endforeach()
foreach(folder IN LISTS cxx20_folders)
    if(NOT folder IN_LIST cxx20_found)
        problem("no compile line of ${folder}/ is C++20 (-std=c++20)")
    endif()
endforeach()
if(NOT DEFINED program_line)
    message(FATAL_ERROR "${TARGET} has no compile line in ${COMPILE_COMMANDS}${problems}")
endif()

# ISO C++, without the compilers' extensions.
standard_of(standard "${program_arguments}")
if(STANDARD AND NOT standard STREQUAL "c++${STANDARD}")
    problem("the program is compiled as '${standard}', not C++${STANDARD} (c++${STANDARD})")
endif()

# Optimised where the last -O (/O with MSVC) asks for more than none (-O0,
# /Od); a Debug build has none at all.
set(level "")
foreach(argument IN LISTS program_arguments)
    if(argument MATCHES "^[-/]O([0-9gsxz]|fast|d)?$")
        set(level "${argument}")
    endif()
endforeach()
set(optimised OFF)
if(level AND NOT level MATCHES "^.O(0|d)$")
    set(optimised ON)
endif()
if(OPTIMISED STREQUAL "ON" AND NOT optimised)
    problem("the program is not optimised (no -O, or -O0, on its compile line)")
elseif(OPTIMISED STREQUAL "OFF" AND optimised)
    problem("the program is optimised (${level}), though its preset builds it unoptimised")
endif()

set(sanitizers "")
foreach(argument IN LISTS program_arguments)
    if(argument MATCHES "^-fsanitize=(.+)$")
        string(REPLACE "," ";" named "${CMAKE_MATCH_1}")
        list(APPEND sanitizers ${named})
    endif()
endforeach()
if(SANITIZED STREQUAL "ON" AND NOT sanitizers)
    problem("the program is compiled without sanitizers (no -fsanitize=)")
elseif(SANITIZED STREQUAL "OFF" AND sanitizers)
    problem("the program is compiled with the sanitizers ${sanitizers}, which its preset does not claim")
endif()

# Warnings as errors, as CMAKE_COMPILE_WARNING_AS_ERROR asks.
set(werror OFF)
if("-Werror" IN_LIST program_arguments OR "/WX" IN_LIST program_arguments)
    set(werror ON)
endif()
if(WERROR STREQUAL "ON" AND NOT werror)
    problem("the program is compiled without warnings as errors (no -Werror or /WX)")
elseif(WERROR STREQUAL "OFF" AND werror)
    problem("the program is compiled with warnings as errors, which its preset does not claim")
endif()

# The compile line's flags in effect: a flag that a later one cancels
# (-fno-<name> for -f<name>, -f<name>=none, -U<macro> for -D<macro>, -fno-pie
# for -fPIE, -Wno-<name> for -W<name>) counts as absent, as it is for the
# compiler.
set(in_effect "")
foreach(argument IN LISTS program_arguments)
    set(cancelled "")
    if(argument MATCHES "^-Wno-(.+)$")
        set(cancelled "^-W${CMAKE_MATCH_1}(=.*)?$")
    elseif(argument MATCHES "^-fno-(pie|PIE)$")
        set(cancelled "^-f(pie|PIE)$")
    elseif(argument STREQUAL "-fno-stack-protector")
        set(cancelled "^-fstack-protector(-[a-z]+)?$")
    elseif(argument MATCHES "^-fno-(.+)$")
        set(cancelled "^-f${CMAKE_MATCH_1}(=.*)?$")
    elseif(argument MATCHES "^-f([a-z-]+)=none$")
        set(cancelled "^-f${CMAKE_MATCH_1}(=.*)?$")
    elseif(argument MATCHES "^-U(.+)$")
        set(cancelled "^-D${CMAKE_MATCH_1}(=.*)?$")
    endif()
    if(cancelled)
        list(FILTER in_effect EXCLUDE REGEX "${cancelled}")
    else()
        list(APPEND in_effect "${argument}")
    endif()
endforeach()

# The warnings docs/development.md names, each in effect, in every build by
# GCC or clang.
if(BUILT_BY MATCHES "^(GNU|Clang)$")
    file(READ "${WARNINGS_PAGE}" page)
    string(REGEX REPLACE "[ \n]+" " " page "${page}")
    if(NOT page MATCHES "compiled with the warnings `([^`]+)` by GCC and clang")
        message(FATAL_ERROR "${WARNINGS_PAGE} does not say 'compiled with the warnings `<flags>` by GCC and clang', "
                            "which this check reads${problems}")
    endif()
    separate_arguments(warnings UNIX_COMMAND "${CMAKE_MATCH_1}")
    set(warnings_missing "")
    foreach(flag IN LISTS warnings)
        if(NOT flag IN_LIST in_effect)
            list(APPEND warnings_missing ${flag})
        endif()
    endforeach()
    if(warnings_missing)
        list(JOIN warnings_missing " " warnings_missing)
        problem("the program is compiled without the warnings ${warnings_missing} in effect")
    endif()
endif()

# Every flag docs/packages.md names for the hardened build: each compile
# flag in effect on the compile line, and each link flag seen in the
# program; and, in a build that claims no hardening, none of those compile
# flags but -fPIE, which a compiler may give any program.
if(HARDENED MATCHES "^(ON|OFF)$")
    file(READ "${PAGE}" page)
    string(REGEX REPLACE "[ \n]+" " " page "${page}")
    set(compile_flags "")
    set(link_flags "")
    if(page MATCHES "release build is hardened with `([^`]+)`")
        separate_arguments(compile_flags UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    if(page MATCHES "release build is hardened with [^.]*, linked with `([^`]+)`")
        separate_arguments(link_flags UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    if(NOT compile_flags OR NOT link_flags)
        message(FATAL_ERROR "${PAGE} does not say 'release build is hardened with `<flags>` ..., linked with "
                            "`<flags>`', which this check reads${problems}")
    endif()
endif()
if(HARDENED STREQUAL "OFF")
    set(flags_in_effect "")
    foreach(flag IN LISTS compile_flags)
        if(NOT flag STREQUAL "-fPIE" AND flag IN_LIST in_effect)
            list(APPEND flags_in_effect ${flag})
        endif()
    endforeach()
    if(flags_in_effect)
        list(JOIN flags_in_effect ", " flags_in_effect)
        problem("the program is compiled with hardening that its preset does not claim: ${flags_in_effect}")
    endif()
elseif(HARDENED STREQUAL "ON")
    foreach(flag IN LISTS compile_flags)
        # The page names it for x86 alone, where the compilers have it.
        if(flag STREQUAL "-fcf-protection" AND NOT PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
            continue()
        endif()
        if(NOT flag IN_LIST in_effect)
            problem("the program is compiled without ${flag} in effect")
        endif()
    endforeach()
    execute_process(COMMAND "${READELF}" -h -l -d "${PROGRAM}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    # -Wl,-z,relro,-z,now gives the linker -z relro and -z now.
    set(linked "")
    foreach(flag IN LISTS link_flags)
        if(flag MATCHES "^-Wl,(.*)$")
            string(REPLACE "," ";" options "${CMAKE_MATCH_1}")
            while(options)
                list(POP_FRONT options option)
                if(option STREQUAL "-z" AND options)
                    list(POP_FRONT options keyword)
                    list(APPEND linked "-z ${keyword}")
                else()
                    list(APPEND linked "${option}")
                endif()
            endwhile()
        else()
            list(APPEND linked "${flag}")
        endif()
    endforeach()
    foreach(option IN LISTS linked)
        if(option STREQUAL "-pie")
            set(shows "Type:[ ]+DYN .*\\(FLAGS_1\\)[^\n]* PIE")
        elseif(option STREQUAL "-z relro")
            set(shows "\n[ ]+GNU_RELRO ")
        elseif(option STREQUAL "-z now")
            set(shows "\\(FLAGS\\)[^\n]* BIND_NOW|\\(FLAGS_1\\)[^\n]* NOW")
        else()
            problem("${PAGE} names the link flag ${option}, which this check cannot see in a program")
            continue()
        endif()
        if(NOT headers MATCHES "${shows}")
            problem("the program is linked without ${option}, as readelf shows")
        endif()
    endforeach()
endif()

if(problems)
    message(FATAL_ERROR "this build is not what the preset '${PRESET}' claims:${problems}\n"
                        "The program's compile line: ${program_line}")
endif()
