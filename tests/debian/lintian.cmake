# Runs Debian's lintian on the .deb, which must give no error and no warning
# (--fail-on error,warning; the pedantic and informational tags are shown,
# not failed on; as root lintian first says that it should not run as root,
# which is no finding). Called by CTest with cmake -P (and included by
# doctored_deb.cmake) with these variables:
#   DEB_DIR  the folder with the .deb, alone there (or DEB, the .deb)
#   LINTIAN  lintian

cmake_minimum_required(VERSION 3.25)

if(NOT DEB)
    file(GLOB DEB "${DEB_DIR}/*.deb")
    list(LENGTH DEB count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one .deb in ${DEB_DIR}, found [${DEB}]")
    endif()
endif()

execute_process(COMMAND "${LINTIAN}" --pedantic --info --fail-on error,warning "${DEB}" OUTPUT_VARIABLE output
                ERROR_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in ${DEB} (status ${status}): see above")
endif()
