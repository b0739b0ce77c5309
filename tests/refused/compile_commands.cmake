# Reads a compile database (compile_commands.json), for scripts run with
# cmake -P.

# Sets `out` to the first compile line that matches `regex`, and
# `out`_DIRECTORY to the folder it runs in; leaves both unset when none does.
function(find_compile_line database regex out)
    file(READ "${database}" commands)
    string(JSON count LENGTH "${commands}")
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON command GET "${commands}" ${index} command)
        if(command MATCHES "${regex}")
            string(JSON directory GET "${commands}" ${index} directory)
            set(${out} "${command}" PARENT_SCOPE)
            set(${out}_DIRECTORY "${directory}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
