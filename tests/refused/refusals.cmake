# Reads the search's refusals from find.h, for scripts run with cmake -P and
# for the compile-fail cases' CMakeLists.txt.

# Sets `refusal_names` to the names of the refusals in `header`, each
# `static_assert(verdict != Verdict::<name>, "<message>")` in a branch of its
# own, `verdict == Verdict::<name>`, and `refusal_message_<name>` to the
# message, its string literals joined. Its one other assertion is the last
# branch's, `static_assert(verdict == Verdict::accepted, "<message>")`, for a
# verdict without a branch: `refusal_catch_all_message`. Every enumerator of
# Verdict but `accepted` must be one of the refusals, so that no verdict can
# refuse without its message.
function(read_refusals header)
    file(READ "${header}" text)
    set(whole "${text}")
    set(names "")
    set(catch_all "")
    set(start "static_assert(")
    string(FIND "${text}" "${start}" at)
    while(NOT at EQUAL -1)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(SUBSTRING "${text}" ${at} -1 text)
        string(FIND "${text}" "\");" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${header}: a refusal without its end: ${text}")
        endif()
        string(SUBSTRING "${text}" 0 ${end} statement)
        string(SUBSTRING "${text}" ${end} -1 text)
        if(statement MATCHES "^static_assert[(][ \t\r\n]*verdict == Verdict::accepted,[ \t\r\n]*\"(.*)$")
            string(REGEX REPLACE "\"[ \t\r\n]*\"" "" catch_all "${CMAKE_MATCH_1}")
        else()
            if(NOT statement MATCHES "^static_assert[(][ \t\r\n]*verdict != Verdict::([A-Za-z]+),[ \t\r\n]*\"(.*)$")
                message(FATAL_ERROR "${header}: a refusal that is not one name and its message: ${statement}")
            endif()
            set(name "${CMAKE_MATCH_1}")
            # Adjacent literals are one string: drop each `" "` between them.
            string(REGEX REPLACE "\"[ \t\r\n]*\"" "" message "${CMAKE_MATCH_2}")
            if(NOT before MATCHES "verdict == Verdict::${name}[)] {[ \t\r\n]*$")
                message(FATAL_ERROR "${header}: the refusal ${name} is not in the branch for its own verdict, "
                                    "`} else if constexpr (verdict == Verdict::${name}) {`")
            endif()
            list(APPEND names ${name})
            set(refusal_message_${name} "${message}" PARENT_SCOPE)
        endif()
        string(FIND "${text}" "${start}" at)
    endwhile()
    if(NOT names)
        message(FATAL_ERROR "${header} states no refusal")
    endif()
    if(catch_all STREQUAL "")
        message(FATAL_ERROR "${header} has no last branch for a verdict without its own, "
                            "`static_assert(verdict == Verdict::accepted, \"...\");`")
    endif()
    # The enumerators, less their comments.
    if(NOT whole MATCHES "enum class Verdict : int {([^}]*)}")
        message(FATAL_ERROR "${header} declares no enum class Verdict")
    endif()
    string(REGEX REPLACE "//[^\n]*" "" enumerators "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \t\r\n]" "" enumerators "${enumerators}")
    string(REGEX REPLACE ",$" "" enumerators "${enumerators}")
    string(REPLACE "," ";" enumerators "${enumerators}")
    list(REMOVE_ITEM enumerators accepted)
    set(silent ${enumerators})
    list(REMOVE_ITEM silent ${names})
    if(silent)
        message(FATAL_ERROR "${header}: the verdicts ${silent} have no refusal of their own in accepted(), "
                            "`static_assert(verdict != Verdict::<name>, \"<message>\")`")
    endif()
    set(refusal_names "${names}" PARENT_SCOPE)
    set(refusal_catch_all_message "${catch_all}" PARENT_SCOPE)
endfunction()

# Stops with the refusals of find.h that `covered` (a list of refusals) lacks:
# each must have compile-fail cases with the compiler at hand.
function(check_refusals_covered covered)
    set(uncovered ${refusal_names})
    list(REMOVE_ITEM uncovered ${covered})
    if(uncovered)
        message(FATAL_ERROR "find.h's refusals ${uncovered} have no compile-fail case: give each a refuse() group "
                            "in tests/refused/CMakeLists.txt")
    endif()
endfunction()
