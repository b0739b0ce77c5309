# What `cpack` makes of an install: a ZIP for Windows; a .tar.gz and a .deb
# elsewhere. Each holds the program and, in the documentation folder, the
# README with every page, picture and license its links lead to; the Linux
# ones also the manual page. The .deb alone adds what Debian's policy asks of
# a package: the license in Debian's format and a Debian changelog.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")
install(FILES ${PROJECT_SOURCE_DIR}/bench/find_cost.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/bench)
if(NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
            EXCLUDE_FROM_ALL)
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
    install(FILES ${packaging_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${packaging_dir}/pointee-search-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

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

# Read by cpack for each package it makes (see cpack_options.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake)
set(CPACK_POINTEE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

# CPack's own source package would take whatever lies in the source tree;
# `dist` packs the commit instead, as git tracks it, and the same commit gives
# the same file.
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build/")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_package ${PROJECT_NAME}-${PROJECT_VERSION})
    add_custom_target(dist
                      COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz --prefix=${source_package}/
                              -o ${CMAKE_BINARY_DIR}/${source_package}.tar.gz HEAD
                      COMMENT "Packing the commit's files into ${source_package}.tar.gz" VERBATIM)
endif()
include(CPack)
