# Checks that every element type of the fixture header is tried: searched by
# a unit test, refused by a compile-fail case, or a part of another type
# there (its base, the result of its ==, its deleter's pointer type). A
# case left out of the compile-fail list then shows as its type untried.
# Called by CTest with cmake -P and these variables:
#   FIXTURE    tests/fixtures/element_types.h
#   UNIT_DIR   tests/unit, whose .cpp files search them
#   CASES      tests/refused/CMakeLists.txt, whose refuse() groups name
#              the element types the compile-fail cases refuse

cmake_minimum_required(VERSION 3.25)

file(READ "${FIXTURE}" fixture)
string(REGEX MATCHALL "\n(struct|class|enum|enum class) [A-Za-z0-9_]+" declared "${fixture}")
list(TRANSFORM declared REPLACE "^.* " "")
list(REMOVE_DUPLICATES declared)
if(NOT declared)
    message(FATAL_ERROR "${FIXTURE} declares no type")
endif()

file(GLOB unit_sources "${UNIT_DIR}/*.cpp")
set(searched "")
foreach(source IN LISTS unit_sources)
    file(READ "${source}" text)
    string(APPEND searched "\n${text}")
endforeach()
# The refuse() groups, each to the first line that is not indented.
file(READ "${CASES}" cases)
string(REGEX MATCHALL "\nrefuse[(]([^\n]*\n +)*[^\n]*" groups "${cases}")
string(REGEX MATCHALL "\"[^\"\n]*\"" refused "${groups}")
string(JOIN "\n" refused ${refused})

set(word "[^A-Za-z0-9_]")
set(untried "")
foreach(type IN LISTS declared)
    set(named "(^|${word})${type}(${word}|$)")
    if(searched MATCHES "${named}" OR refused MATCHES "${named}")
        continue()
    endif()
    # A base in another's class head, the result of an ==, a pointer type.
    if(fixture MATCHES "\n(struct|class) [A-Za-z0-9_]+ :[^{\n]*${word}${type}(${word}|$)"
       OR fixture MATCHES "\n *(inline |friend )?${type} operator==" OR fixture MATCHES "using pointer = ${type};")
        continue()
    endif()
    list(APPEND untried ${type})
endforeach()
if(untried)
    message(FATAL_ERROR "these element types of ${FIXTURE} are neither searched by a unit test, nor refused by a "
                        "compile-fail case, nor a part of another type: ${untried}")
endif()
