# Checks that a page states every refusal of find.h as a row of its table:
# the name in code font first, and the header's message, word for word and in
# code font, in the same row; and that every such row names a refusal of the
# header. Called by CTest with cmake -P and these variables:
#   HEADER  find.h
#   PAGE    the page

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/refusals.cmake")
read_refusals("${HEADER}")

file(STRINGS "${PAGE}" rows REGEX "^[|] `[A-Za-z]+` [|]")
set(documented "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^[|] `([A-Za-z]+)` [|]" _ "${row}")
    list(APPEND documented ${CMAKE_MATCH_1})
endforeach()
foreach(name IN LISTS refusal_names)
    list(FIND documented ${name} at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} lacks the refusal ${name}: no table row starts with `${name}`")
    endif()
    list(GET rows ${at} row)
    string(FIND "${row}" "`${refusal_message_${name}}`" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${PAGE}'s row for ${name} lacks the refusal's message, in code font: "
                            "`${refusal_message_${name}}`\n${row}")
    endif()
endforeach()
set(stale ${documented})
list(REMOVE_ITEM stale ${refusal_names})
if(stale)
    message(FATAL_ERROR "${PAGE} has rows for refusals that find.h does not make: ${stale}")
endif()
