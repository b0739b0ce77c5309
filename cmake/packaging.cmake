# What `cpack` makes of an install: a ZIP for Windows; a .tar.gz and a .deb
# elsewhere. Each holds the program and its README.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pointee-search-demo)

# The project's name has an underscore, which a Debian package name may not.
set(CPACK_PACKAGE_NAME pointee-search-demo)
set(CPACK_PACKAGE_CONTACT "pointee-search-demo maintainers <maintainers@pointee-search-demo.invalid>")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # needs dpkg-shlibdeps, from dpkg-dev
include(CPack)
