# Unpacks the one archive that `cpack` left and checks the program in it, then
# runs it as run_program.cmake does. Called by CTest with cmake -P and, besides
# run_program.cmake's variables (PROGRAM aside), these:
#   PACKAGE_DIR         where cpack wrote the archive
#   ARCHIVE_EXTENSION   zip or tar.gz
#   PROGRAM_IN_ARCHIVE  the program's path below the archive's top folder
#   OBJDUMP             binutils' objdump for the program's format
#   MAX_SIZE            when set, the most bytes the program may have

file(GLOB archives "${PACKAGE_DIR}/*.${ARCHIVE_EXTENSION}")
list(LENGTH archives count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .${ARCHIVE_EXTENSION} in ${PACKAGE_DIR}, found: ${archives}")
endif()
set(unpacked "${WORK_DIR}/unpacked")
file(REMOVE_RECURSE "${unpacked}")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archives}" WORKING_DIRECTORY "${unpacked}"
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB PROGRAM "${unpacked}/*/${PROGRAM_IN_ARCHIVE}")
if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "the package has no ${PROGRAM_IN_ARCHIVE} below its top folder")
endif()
file(GLOB readme "${unpacked}/*/share/doc/pointee-search-demo/README.md")
if(NOT EXISTS "${readme}")
    message(FATAL_ERROR "the package has no README")
endif()

file(SIZE "${PROGRAM}" size)
if(MAX_SIZE AND size GREATER MAX_SIZE)
    message(FATAL_ERROR "the packaged program has ${size} bytes, more than ${MAX_SIZE}")
endif()
execute_process(COMMAND "${OBJDUMP}" -p -h -t "${PROGRAM}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
if(headers MATCHES "[ \t]\\.debug" OR headers MATCHES "SYMBOL TABLE:\n[0-9a-f]+[ \t]")
    message(FATAL_ERROR "the packaged program is not stripped:\n${headers}")
endif()
if(headers MATCHES "file format pei-")
    # A Windows program: a 32-bit console program that needs nothing but
    # what every Windows has.
    if(NOT headers MATCHES "file format pei-i386" OR NOT headers MATCHES "Subsystem[ \t]+0+3[ \t]+\\(Windows CUI\\)")
        message(FATAL_ERROR "not a 32-bit Windows console program:\n${headers}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(SORT imports CASE INSENSITIVE)
    if(NOT imports STREQUAL "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
        message(FATAL_ERROR "the program must import only KERNEL32 and msvcrt, imports: ${imports}")
    endif()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
