# Makes a copy of the .deb without its manual page, which lintian must warn
# of (no-manual-page, a warning alone), and checks the copy as lintian.cmake
# checks the .deb. Called by CTest with cmake -P, lintian.cmake's variables
# and WORK_DIR, where the copy is made.

cmake_minimum_required(VERSION 3.25)

file(GLOB deb "${DEB_DIR}/*.deb")
set(root "${WORK_DIR}/root")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE pages RELATIVE "${root}" "${root}/usr/share/man/*")
if(NOT pages)
    message(FATAL_ERROR "${deb} has no manual page to take out")
endif()
foreach(page IN LISTS pages)
    file(REMOVE "${root}/${page}")
endforeach()
# Its checksums list it no more, or lintian would find that error too.
file(STRINGS "${root}/DEBIAN/md5sums" sums)
list(FILTER sums EXCLUDE REGEX " usr/share/man/")
list(JOIN sums "\n" sums)
file(WRITE "${root}/DEBIAN/md5sums" "${sums}\n")
set(DEB "${WORK_DIR}/doctored.deb")
execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${DEB}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
include("${CMAKE_CURRENT_LIST_DIR}/lintian.cmake")
