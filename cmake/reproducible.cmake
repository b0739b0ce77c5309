# Read by cpack before it packs. Every time it writes into a package (file
# times, the gzip header) is SOURCE_DATE_EPOCH: the caller's, else the last
# commit's time, else, in a tree without git, a fixed one. Two builds of one
# commit then give the same packages, wherever and whenever they run.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_POINTEE_SOURCE_DIR}" log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch 1797940800) # 2026-12-22 12:00 UTC, the first release's day
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
