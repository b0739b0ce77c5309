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
#   DESCRIPTION         the project's description, and
#   PRODUCT_NAME        its name, which that resource carries too
#   RC_COMPILER         the resource compiler, which decompiles it
#   BUILT_PROGRAM       the program in the build tree
#   DOC_DIR             the documentation folder below the top folder
#   IMPORTS             the DLLs a Windows program imports, joined by '|'
#   CHARACTERISTICS     the DllCharacteristics it has, joined by '|'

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
program_files(expected "${PROGRAM_IN_ARCHIVE}")
check_installed_files("${top}" ${expected})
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
    # A Windows program: a 32-bit console program.
    if(NOT headers MATCHES "file format pei-i386" OR NOT headers MATCHES "Subsystem[ \t]+0+3[ \t]+\\(Windows CUI\\)")
        message(FATAL_ERROR "not a 32-bit Windows console program:\n${headers}")
    endif()
    string(REPLACE "|" ";" characteristics "${CHARACTERISTICS}")
    if(NOT characteristics OR NOT IMPORTS)
        message(FATAL_ERROR "a Windows program's CHARACTERISTICS and IMPORTS must be given")
    endif()
    # Each of the PE header's DllCharacteristics that CHARACTERISTICS names.
    foreach(characteristic IN LISTS characteristics)
        if(NOT headers MATCHES "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*[ \t]+${characteristic}\n")
            message(FATAL_ERROR "the program lacks ${characteristic}:\n${headers}")
        endif()
    endforeach()
    # No link time in the built program's PE header, so that two builds of
    # it are the same file. The packaged copy has the time of each file of
    # the package there instead, SOURCE_DATE_EPOCH, which the strip step
    # writes.
    function(pe_time_stamp out program)
        # The COFF header's TimeDateStamp: bytes 8 to 11 from the signature
        # "PE\0\0", whose offset is at 0x3c; both little-endian.
        file(READ "${program}" offset OFFSET 60 LIMIT 4 HEX)
        string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" offset "${offset}")
        math(EXPR offset "0x${offset}")
        file(READ "${program}" header OFFSET ${offset} LIMIT 12 HEX)
        if(NOT header MATCHES "^50450000........(..)(..)(..)(..)$")
            message(FATAL_ERROR "${program} has no PE header at ${offset}")
        endif()
        math(EXPR stamp "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
        set(${out} ${stamp} PARENT_SCOPE)
    endfunction()
    pe_time_stamp(built_time "${BUILT_PROGRAM}")
    if(NOT built_time EQUAL 0)
        message(FATAL_ERROR "the PE header of ${BUILT_PROGRAM} has the time ${built_time}, not 0: the linker wrote its "
                            "link time there")
    endif()
    pe_time_stamp(packaged_time "${PROGRAM}")
    file(TIMESTAMP "${PROGRAM}" file_time "%s" UTC)
    if(NOT packaged_time EQUAL file_time)
        message(FATAL_ERROR "the packaged program's PE header has the time ${packaged_time}, not its file's in the "
                            "package, ${file_time}")
    endif()
    # The version resource that Windows' own tools read, decompiled: the
    # project's version, description and name, the file's own name, and the
    # copyright of the license that comes with the program.
    execute_process(COMMAND "${RC_COMPILER}" -i "${PROGRAM}" -O rc OUTPUT_VARIABLE resource COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "." ";" numbers "${VERSION}")
    list(SUBLIST numbers 0 3 numbers)
    list(JOIN numbers ", " numbers)
    # The fixed part: the version as numbers, and a program (VFT_APP) for
    # 32-bit Windows (VOS_NT_WINDOWS32).
    foreach(field "FILEVERSION ${numbers}, 0" "PRODUCTVERSION ${numbers}, 0" "FILEOS 0x40004" "FILETYPE 0x1")
        string(FIND "${resource}" "\n ${field}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the version resource lacks ${field}:\n${resource}")
        endif()
    endforeach()
    get_filename_component(file_name "${PROGRAM}" NAME)
    get_filename_component(internal_name "${PROGRAM}" NAME_WLE)
    file(GLOB license "${unpacked}/*/${DOC_DIR}/LICENSE")
    if(NOT license)
        message(FATAL_ERROR "the package has no ${DOC_DIR}/LICENSE")
    endif()
    file(STRINGS "${license}" license_name LIMIT_COUNT 1)
    file(STRINGS "${license}" copyright REGEX "^Copyright ")
    set(expected_values
        "FileDescription: ${DESCRIPTION}" "FileVersion: ${VERSION}" "InternalName: ${internal_name}"
        "LegalCopyright: ${copyright}, ${license_name}" "OriginalFilename: ${file_name}" "ProductName: ${PRODUCT_NAME}"
        "ProductVersion: ${VERSION}")
    string(REGEX MATCHALL "\n +VALUE \"[^\"\n]+\", \"[^\"\n]*\"" values "${resource}")
    list(TRANSFORM values REPLACE "^\n +VALUE \"([^\"]+)\", \"(.*)\"$" "\\1: \\2")
    list(SORT values)
    list(SORT expected_values)
    if(NOT values STREQUAL expected_values)
        set(lacks ${expected_values})
        list(REMOVE_ITEM lacks ${values})
        set(has ${values})
        list(REMOVE_ITEM has ${expected_values})
        list(TRANSFORM lacks PREPEND "\n  lacks ")
        list(TRANSFORM has PREPEND "\n  has ")
        string(JOIN "" shown ${lacks} ${has})
        message(FATAL_ERROR "the version resource's strings are not the project's:${shown}\n${resource}")
    endif()
    # Explorer shows the strings of the language and code page that the
    # Translation entry names.
    if(NOT resource MATCHES "VALUE \"Translation\", (0x[0-9a-f]+), ([0-9]+)\n")
        message(FATAL_ERROR "the version resource has no Translation entry:\n${resource}")
    endif()
    math(EXPR translation "(${CMAKE_MATCH_1} << 16) + ${CMAKE_MATCH_2}")
    if(NOT resource MATCHES "BLOCK \"StringFileInfo\"\n +BEGIN\n +BLOCK \"([0-9A-Fa-f]+)\"")
        message(FATAL_ERROR "the version resource has no block of strings:\n${resource}")
    endif()
    math(EXPR strings_block "0x${CMAKE_MATCH_1}")
    if(NOT strings_block EQUAL translation)
        message(FATAL_ERROR "the version resource's strings are not those its Translation entry names:\n${resource}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "^DLL Name: " "")
    list(SORT imports CASE INSENSITIVE)
    string(REPLACE "|" ";" expected_imports "${IMPORTS}")
    list(SORT expected_imports CASE INSENSITIVE)
    if(NOT imports STREQUAL expected_imports)
        message(FATAL_ERROR "the program must import only ${expected_imports}, and imports ${imports}")
    endif()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
