# The expected output and the comparison of the program's output with it, line
# by line, for run_program.cmake and run_failures.cmake. Outputs are handled in
# hexadecimal: file(READ) as text drops the CR of a CR LF line end, and
# file(STRINGS) drops the code page 949 bytes.

# Sets `line_end` to LINE_END's characters (CRLF or LF), `expected_output` to
# EXPECTED (written with LF) as the program writes it, and `expected_lines` to
# its lines.
macro(read_expected_output)
    if(LINE_END STREQUAL "CRLF")
        set(line_end "\r\n")
    else()
        set(line_end "\n")
    endif()
    file(READ "${EXPECTED}" expected_output)
    string(REPLACE "\n" "${line_end}" expected_output "${expected_output}")
    string(HEX "${expected_output}" expected_output)
    split_lines(expected_lines "${expected_output}")
endmacro()

# Sets `out` to the lines of the hexadecimal `hex`, each with its line feed;
# an unfinished last line is one too.
function(split_lines out hex)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    string(REPLACE "0a " "0a;" bytes "${bytes}")
    string(REPLACE " " "" lines "${bytes}")
    list(FILTER lines EXCLUDE REGEX "^$")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Sets `out` to the hexadecimal `hex` as quoted text, with \r, \n and \xHH
# for the bytes that are not printable ASCII, so that line ends show.
function(show out hex)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(text "")
    foreach(byte IN LISTS bytes)
        if(byte STREQUAL "0d")
            string(APPEND text "\\r")
        elseif(byte STREQUAL "0a")
            string(APPEND text "\\n")
        elseif(byte MATCHES "^[2-7][0-9a-f]$" AND NOT byte MATCHES "^(22|5c|7f)$")
            math(EXPR code "0x${byte}")
            string(ASCII ${code} character)
            string(APPEND text "${character}")
        else()
            string(APPEND text "\\x${byte}")
        endif()
    endforeach()
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Compares the hexadecimal `output` with `expected_lines`. Sets
# `whole_lines` to N when the output is exactly the first N expected lines,
# else to "", and `difference` to "" when the output is all of them, else to
# the first line that differs: its number, what was expected and what came.
function(compare_output output)
    split_lines(lines "${output}")
    list(LENGTH lines count)
    list(LENGTH expected_lines expected_count)
    set(same 0)
    while(same LESS count AND same LESS expected_count)
        list(GET lines ${same} line)
        list(GET expected_lines ${same} expected_line)
        if(NOT line STREQUAL expected_line)
            break()
        endif()
        math(EXPR same "${same} + 1")
    endwhile()
    if(same EQUAL count)
        set(whole_lines ${count} PARENT_SCOPE)
    else()
        set(whole_lines "" PARENT_SCOPE)
    endif()
    if(same EQUAL count AND count EQUAL expected_count)
        set(difference "" PARENT_SCOPE)
        return()
    endif()
    set(expected_shown "the end of the output")
    set(actual_shown "the end of the output")
    if(same LESS expected_count)
        list(GET expected_lines ${same} line)
        show(expected_shown "${line}")
    endif()
    if(same LESS count)
        list(GET lines ${same} line)
        show(actual_shown "${line}")
    endif()
    math(EXPR number "${same} + 1")
    set(difference "line ${number}: expected ${expected_shown}, got ${actual_shown}" PARENT_SCOPE)
endfunction()
