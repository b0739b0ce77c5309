# Checks that the source package (`dist`) holds exactly the files of the
# commit, below one folder. Called by CTest with cmake -P and these
# variables:
#   ARCHIVE     the source package
#   SOURCE_DIR  the source tree, a git checkout, whose HEAD it packs
#   TRACKED     a file listing the names it must hold instead, one a line

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${ARCHIVE}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" packed "${listing}")
list(FILTER packed EXCLUDE REGEX "/$|^$")
set(tops ${packed})
list(TRANSFORM tops REPLACE "/.*" "")
list(REMOVE_DUPLICATES tops)
list(LENGTH tops top_count)
if(NOT top_count EQUAL 1)
    message(FATAL_ERROR "${ARCHIVE} must hold one folder, and holds: ${tops}")
endif()
list(TRANSFORM packed REPLACE "^[^/]*/(.*)$" "\\1")
if(TRACKED)
    file(STRINGS "${TRACKED}" tracked)
else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" ls-tree -r --name-only HEAD OUTPUT_VARIABLE tracked
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" tracked "${tracked}")
    list(FILTER tracked EXCLUDE REGEX "^$")
endif()
set(extra ${packed})
list(REMOVE_ITEM extra ${tracked})
set(missing ${tracked})
list(REMOVE_ITEM missing ${packed})
if(extra OR missing)
    message(FATAL_ERROR "${ARCHIVE} holds [${extra}], which the commit does not, and lacks [${missing}]")
endif()
