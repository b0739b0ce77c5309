# Reads the search's refusals from find.h, for scripts run with cmake -P and
# for the compile-fail cases' CMakeLists.txt.

# Sets `refusal_names` to the names of the refusals in `header`, each
# `static_assert(verdict != Verdict::<name>, "<message>")` (its only
# assertions), and
# `refusal_message_<name>` to the message, its string literals joined.
function(read_refusals header)
    file(READ "${header}" text)
    set(names "")
    set(start "static_assert(")
    string(FIND "${text}" "${start}" at)
    while(NOT at EQUAL -1)
        string(SUBSTRING "${text}" ${at} -1 text)
        string(FIND "${text}" "\");" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${header}: a refusal without its end: ${text}")
        endif()
        string(SUBSTRING "${text}" 0 ${end} statement)
        string(SUBSTRING "${text}" ${end} -1 text)
        if(NOT statement MATCHES "^static_assert[(][ \t\r\n]*verdict != Verdict::([A-Za-z]+),[ \t\r\n]*\"(.*)$")
            message(FATAL_ERROR "${header}: a refusal that is not one name and its message: ${statement}")
        endif()
        set(name "${CMAKE_MATCH_1}")
        # Adjacent literals are one string: drop each `" "` between them.
        string(REGEX REPLACE "\"[ \t\r\n]*\"" "" message "${CMAKE_MATCH_2}")
        list(APPEND names ${name})
        set(refusal_message_${name} "${message}" PARENT_SCOPE)
        string(FIND "${text}" "${start}" at)
    endwhile()
    if(NOT names)
        message(FATAL_ERROR "${header} states no refusal")
    endif()
    set(refusal_names "${names}" PARENT_SCOPE)
endfunction()
