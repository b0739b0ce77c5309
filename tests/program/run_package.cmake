# Unpacks the one archive that `cpack` left and checks what it holds and the
# program in it, then runs it as run_program.cmake does. Called by CTest with
# cmake -P and, besides run_program.cmake's variables (PROGRAM aside), these:
#   PACKAGE_DIR         where cpack wrote the archive
#   ARCHIVE_EXTENSION   zip or tar.gz
#   PROGRAM_IN_ARCHIVE  the program's path below the archive's top folder
#   OBJDUMP             binutils' objdump for the program's format
#   MAX_SIZE            when set, the most bytes the program may have
#   VERSION             the project's version, which a Windows program's
#                       version resource must carry
#   DOC_DIR             the documentation folder below the top folder

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/installed_tree.cmake")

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
# One top folder, named as the archive is, holding exactly what the package
# must hold, every link of its pages leading to a file and heading in it.
file(GLOB top LIST_DIRECTORIES true "${unpacked}/*")
get_filename_component(archive_name "${archives}" NAME)
string(REGEX REPLACE "[.]${ARCHIVE_EXTENSION}$" "" archive_name "${archive_name}")
if(NOT top STREQUAL "${unpacked}/${archive_name}" OR NOT IS_DIRECTORY "${top}")
    message(FATAL_ERROR "the package must hold one folder, ${archive_name}, and holds: ${top}")
endif()
check_installed_files("${top}" "${PROGRAM_IN_ARCHIVE}")
check_links("${top}")
set(PROGRAM "${top}/${PROGRAM_IN_ARCHIVE}")

file(SIZE "${PROGRAM}" size)
if(MAX_SIZE AND size GREATER MAX_SIZE)
    message(FATAL_ERROR "the packaged program has ${size} bytes, more than ${MAX_SIZE}")
endif()
execute_process(COMMAND "${OBJDUMP}" -p -h -t "${PROGRAM}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
if(headers MATCHES "[ \t]\\.debug" OR headers MATCHES "SYMBOL TABLE:\n[0-9a-f]+[ \t]")
    message(FATAL_ERROR "the packaged program is not stripped:\n${headers}")
endif()
check_linux_sections("${headers}")
if(headers MATCHES "file format pei-")
    # A Windows program: a 32-bit console program that needs nothing but
    # what every Windows has.
    if(NOT headers MATCHES "file format pei-i386" OR NOT headers MATCHES "Subsystem[ \t]+0+3[ \t]+\\(Windows CUI\\)")
        message(FATAL_ERROR "not a 32-bit Windows console program:\n${headers}")
    endif()
    # Loaded at a random address, its data not executable.
    foreach(characteristic DYNAMIC_BASE NX_COMPAT)
        if(NOT headers MATCHES "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*[ \t]+${characteristic}\n")
            message(FATAL_ERROR "the program lacks ${characteristic}:\n${headers}")
        endif()
    endforeach()
    # The version resource that Windows' own tools read, in UTF-16 strings.
    # (Only plain text: a stray bracket elsewhere would break the list.)
    file(STRINGS "${PROGRAM}" resource_strings ENCODING UTF-16LE REGEX "^[A-Za-z0-9 .,()-]+$")
    foreach(expected "FileVersion" "ProductVersion" "${VERSION}" "ProductName" "pointee-search-demo" "FileDescription"
                     "LegalCopyright" "OriginalFilename" "pointee-search-demo.exe")
        if(NOT expected IN_LIST resource_strings)
            message(FATAL_ERROR "the version resource lacks \"${expected}\"")
        endif()
    endforeach()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(SORT imports CASE INSENSITIVE)
    if(NOT imports STREQUAL "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
        message(FATAL_ERROR "the program must import only KERNEL32 and msvcrt, imports: ${imports}")
    endif()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
