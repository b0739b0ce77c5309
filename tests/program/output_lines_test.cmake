# Checks output_lines.cmake's comparison itself, so that a weakened one cannot
# pass the program tests: each made-up output must give its own count of whole
# lines and its own first differing line. Called by CTest with cmake -P and
# run_program.cmake's EXPECTED and LINE_END.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/output_lines.cmake")

read_expected_output()
list(LENGTH expected_lines count)
list(GET expected_lines 0 first_line)
list(GET expected_lines 1 second_line)
list(GET expected_lines -1 last_line)
foreach(line first second last)
    show(${line}_shown "${${line}_line}")
endforeach()

# The made-up outputs, in hexadecimal, beside the expected one.
list(SUBLIST expected_lines 0 6 six_lines)
list(JOIN six_lines "" six)
string(HEX "extra${line_end}" extra_line)
show(extra_shown "${extra_line}")
string(HEX "x : 20 y : 81${line_end}" changed_line)
show(changed_shown "${changed_line}")
string(REPLACE "${second_line}" "${changed_line}" changed "${expected_output}")
string(HEX "${line_end}" line_end_hex)
string(REGEX REPLACE "${line_end_hex}$" "" unended "${expected_output}")
string(REGEX REPLACE "${line_end_hex}$" "" unended_last "${last_line}")
show(unended_shown "${unended_last}")
if(LINE_END STREQUAL "CRLF")
    string(REPLACE "0d0a" "0a" other_ends "${expected_output}")
    string(REPLACE "0d0a" "0a" other_first "${first_line}")
else()
    string(REPLACE "0a" "0d0a" other_ends "${expected_output}")
    string(REPLACE "0a" "0d0a" other_first "${first_line}")
endif()
show(other_shown "${other_first}")
# A byte order mark before the first line, and a space before the second.
set(bom_first "efbbbf${first_line}")
show(bom_shown "${bom_first}")
string(REPLACE "${second_line}" "20${second_line}" spaced "${expected_output}")
show(spaced_shown "20${second_line}")

# Each case: a name, the output, the whole lines it must count ("" for an
# output that is no start of the expected one) and the difference it must
# name ("" for none).
set(the_end "the end of the output")
set(cases
    "the whole output" "${expected_output}" ${count} ""
    "no output" "" 0 "line 1: expected ${first_shown}, got ${the_end}"
    "the first six lines" "${six}" 6 "line 7: expected ${last_shown}, got ${the_end}"
    "a line more" "${expected_output}${extra_line}" "" "line 8: expected ${the_end}, got ${extra_shown}"
    "the second line changed" "${changed}" "" "line 2: expected ${second_shown}, got ${changed_shown}"
    "the last line unended" "${unended}" "" "line 7: expected ${last_shown}, got ${unended_shown}"
    "the other line ends" "${other_ends}" "" "line 1: expected ${first_shown}, got ${other_shown}"
    "a byte order mark first" "efbbbf${expected_output}" "" "line 1: expected ${first_shown}, got ${bom_shown}"
    "a byte more in a line" "${spaced}" "" "line 2: expected ${second_shown}, got ${spaced_shown}")
set(failures "")
while(cases)
    list(POP_FRONT cases name output lines expected_difference)
    compare_output("${output}")
    if(NOT whole_lines STREQUAL lines OR NOT difference STREQUAL expected_difference)
        string(APPEND failures "\n${name}: ${whole_lines} whole lines and the difference '${difference}', not "
                               "'${lines}' and '${expected_difference}'")
    endif()
endwhile()
if(failures)
    message(FATAL_ERROR "the output comparison is wrong:${failures}")
endif()
