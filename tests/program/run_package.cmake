# Unpacks the one archive that `cpack` left and checks the program in it, then
# runs it as run_program.cmake does. Called by CTest with cmake -P and, besides
# run_program.cmake's variables (PROGRAM aside), these:
#   PACKAGE_DIR         where cpack wrote the archive
#   ARCHIVE_EXTENSION   zip or tar.gz
#   PROGRAM_IN_ARCHIVE  the program's path below the archive's top folder
#   OBJDUMP             binutils' objdump for the program's format
#   MAX_SIZE            when set, the most bytes the program may have
#   VERSION             the project's version, which a Windows program's
#                       version resource must carry
#   BUILT_PROGRAM       the program in the build tree
#   DOC_DIR             the documentation folder below the top folder

cmake_minimum_required(VERSION 3.25)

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
# The README and the pages it links to, each link leading to a file in the
# package; a Linux package also has the manual page.
set(documents "${DOC_DIR}/README.md")
if(NOT PROGRAM MATCHES "[.]exe$")
    list(APPEND documents share/man/man1/pointee-search-demo.1.gz)
endif()
foreach(document IN LISTS documents)
    file(GLOB found "${unpacked}/*/${document}")
    if(NOT found)
        message(FATAL_ERROR "the package has no ${document}")
    endif()
endforeach()
file(GLOB_RECURSE pages "${unpacked}/*.md")
foreach(page IN LISTS pages)
    file(READ "${page}" text)
    get_filename_component(page_dir "${page}" DIRECTORY)
    # A link's "](" is marked first and every other bracket dropped: a CMake
    # list does not split inside square brackets.
    string(REPLACE "](" "<link>" text "${text}")
    string(REGEX REPLACE "[][]" " " text "${text}")
    string(REGEX MATCHALL "<link>[^)# ]+[)]" links "${text}")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^<link>(.*)[)]$" "\\1" link "${link}")
        if(NOT link MATCHES "^[a-z]+:" AND NOT EXISTS "${page_dir}/${link}")
            file(RELATIVE_PATH shown "${unpacked}" "${page}")
            message(FATAL_ERROR "${shown} links to ${link}, which the package lacks")
        endif()
    endforeach()
endforeach()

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
    # Loaded at a random address, its data not executable.
    foreach(characteristic DYNAMIC_BASE NX_COMPAT)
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
