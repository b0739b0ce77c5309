# How the program ends: its exit statuses and the error line of each
# failure. The manual page gives them (pointee-search-demo.1.in is
# configured with them), and the program tests expect them of the program
# (tests/program), so the page says what the program does.
set(POINTEE_EXIT_SUCCESS 0)
set(POINTEE_EXIT_FAILURE 1)
set(POINTEE_OUT_OF_MEMORY "pointee-search-demo: error: out of memory")
set(POINTEE_WRITE_FAILED "pointee-search-demo: error: could not write to standard output")
