# Read by cpack before it makes each package.

# Every time cpack writes into a package (the archive's file times, the .deb's
# member times) is SOURCE_DATE_EPOCH: the caller's, else the last commit's
# time, else, in a tree that is no git checkout of its own (an unpacked
# source package, even inside another checkout), a fixed one; its gzip
# headers carry no time at all. Two builds of one commit then give the same
# packages, wherever and whenever they run.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(status 1)
    if(EXISTS "${CPACK_POINTEE_SOURCE_DIR}/.git")
        execute_process(COMMAND git -C "${CPACK_POINTEE_SOURCE_DIR}" log -1 --format=%ct OUTPUT_VARIABLE epoch
                        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    endif()
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch 1797940800) # 2026-12-22 12:00 UTC, the first release's day
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# The packages are the program's: none takes the library's `development`
# install component (the header and the find_package files), which a plain
# install adds. The .deb takes the program's own component (Unspecified) and
# the files that only Debian asks for (`debian`: the license in Debian's
# format, the Debian changelog), which a plain install and the archives leave
# out; it stays one package. The archives take the program's component alone:
# CPack installs each project as "build tree;name;component;folder", with
# every component (ALL) unless told otherwise.
if(CPACK_GENERATOR STREQUAL "DEB")
    # Without dpkg-shlibdeps CPack would make the .deb with no dependencies
    # at all, and say so only in passing.
    find_program(POINTEE_SHLIBDEPS dpkg-shlibdeps)
    if(NOT POINTEE_SHLIBDEPS)
        message(FATAL_ERROR "The .deb's dependencies come from dpkg-shlibdeps, which is not installed: install "
                            "dpkg-dev (Debian), or make the .tar.gz alone with cpack -G TGZ.")
    endif()
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL Unspecified debian)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
else()
    list(TRANSFORM CPACK_INSTALL_CMAKE_PROJECTS REPLACE "^ALL$" Unspecified AT 2)
endif()
