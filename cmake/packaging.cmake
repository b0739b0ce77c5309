# What `cpack` makes of an install: a ZIP for Windows; a .tar.gz and a .deb
# elsewhere. Each holds the program, its README and its license; the ZIP also
# the Windows page, the Linux ones the manual page and the changelog, as
# Debian's policy asks.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/pointee-search-demo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
if(WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir} RENAME LICENSE.txt)
    # The README's link to the Windows page works in the unpacked ZIP too.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/windows.md DESTINATION ${doc_dir}/docs)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc_dir})
    # Compressed as Debian does (-9, and -n: no name or time in the header,
    # so the result depends on the text alone).
    find_program(GZIP_PROGRAM gzip REQUIRED)
    set(packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
    set(compressed "")
    foreach(source changelog pointee-search-demo.1)
        add_custom_command(
            OUTPUT ${packaging_dir}/${source}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${source} ${packaging_dir}/${source}
            COMMAND ${GZIP_PROGRAM} -9nf ${packaging_dir}/${source}
            DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source}
            COMMENT "Compressing ${source}"
            VERBATIM)
        list(APPEND compressed ${packaging_dir}/${source}.gz)
    endforeach()
    add_custom_target(compressed_docs ALL DEPENDS ${compressed})
    install(FILES ${packaging_dir}/changelog.gz DESTINATION ${doc_dir})
    install(FILES ${packaging_dir}/pointee-search-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The project's name has an underscore, which a Debian package name may not.
set(CPACK_PACKAGE_NAME pointee-search-demo)
set(CPACK_PACKAGE_CONTACT "pointee-search-demo maintainers <maintainers@pointee-search-demo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search lists of pointers by what they point to")
# The .deb's extended description, in lines that fit an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION
    "A console program that shows one generic search: in a std::list of pointers,
find the first element whose pointed-to object equals the object a probe
pointer points to. The pointer values are never compared. It runs one fixed
scenario over two record types and writes seven lines; two labels are Korean
text in code page 949.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # needs dpkg-shlibdeps, from dpkg-dev

# Packages built twice from the same commit are the same files: every time in
# them is the last commit's (see reproducible.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/reproducible.cmake)
set(CPACK_POINTEE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

# `package_source`: the tracked sources alone, as a .tar.gz that builds.
set(CPACK_SOURCE_GENERATOR TGZ)
# The patterns are regular expressions; cpack reads them back unescaped, so
# special characters are matched with [c] rather than a backslash.
set(regex_special "([.+*?()^$|])")
string(REGEX REPLACE "${regex_special}" "[\\1]" source_dir_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_dir_pattern}/[.]git(/|$)" "^${source_dir_pattern}/build/")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    # Everything else that git does not track, ignored or not, as it stands
    # when the project is configured.
    execute_process(COMMAND ${GIT_EXECUTABLE} ls-files --others --directory WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE untracked RESULT_VARIABLE status)
    if(status EQUAL 0)
        string(REGEX REPLACE "\n$" "" untracked "${untracked}")
        string(REPLACE "\n" ";" untracked "${untracked}")
        foreach(path IN LISTS untracked)
            string(REGEX REPLACE "${regex_special}" "[\\1]" path "${path}")
            if(NOT path MATCHES "/$")
                string(APPEND path "$") # that file, not every name it begins
            endif()
            list(APPEND CPACK_SOURCE_IGNORE_FILES "^${source_dir_pattern}/${path}")
        endforeach()
    endif()
endif()
include(CPack)
