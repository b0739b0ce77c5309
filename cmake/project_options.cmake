# The settings of this project's own build, which a project that embeds it
# never sees: the C++ standard and pointee_search_options.

# The builder's standard, else C++17: the search's own minimum (cxx_std_17),
# so that a default build shows that it needs nothing newer.
if(NOT DEFINED CMAKE_CXX_STANDARD)
    set(CMAKE_CXX_STANDARD 17)
endif()
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# An MSVC-built program stands alone, as the MinGW one does.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

option(POINTEE_SANITIZE "Build everything with AddressSanitizer, UBSan and leak detection" OFF)

# Warnings, the reproducible link, the Release hardening and, when asked for,
# the sanitizers travel with this target to each of the project's own targets
# that links it.
add_library(pointee_search_options INTERFACE)
if(MSVC)
    target_compile_options(pointee_search_options INTERFACE /W4 /permissive- /utf-8)
else()
    # -Wformat-security too, as Debian's builds make it an error.
    target_compile_options(pointee_search_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                            -Wsign-conversion -Wformat-security)
endif()
# A program built twice from the same source is the same file: no link time
# in a Windows program's header.
if(MSVC)
    target_compile_options(pointee_search_options INTERFACE /Brepro)
    target_link_options(pointee_search_options INTERFACE /Brepro)
elseif(MINGW)
    target_link_options(pointee_search_options INTERFACE LINKER:--no-insert-timestamp)
endif()
# The Linux release build is hardened beyond what Debian 12 gives its own
# packages by default (docs/packages.md says how).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MSVC)
    set(hardened $<CONFIG:Release>)
    # A level the caller's flags or the compiler itself already set is kept:
    # defining it again would be a redefinition (an error with warnings as
    # errors), and might lower it.
    include(CheckCXXSourceCompiles)
    unset(POINTEE_FORTIFY_ALREADY_SET CACHE) # the flags may have changed since the last run
    set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_RELEASE}")
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error not set\n#endif\nint main() { return 0; }"
                              POINTEE_FORTIFY_ALREADY_SET)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_QUIET)
    if(NOT POINTEE_FORTIFY_ALREADY_SET)
        target_compile_definitions(pointee_search_options INTERFACE $<${hardened}:_FORTIFY_SOURCE=2>)
    endif()
    target_compile_options(pointee_search_options INTERFACE
                           $<${hardened}:-fPIE -fstack-protector-strong -fstack-clash-protection>)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        target_compile_options(pointee_search_options INTERFACE $<${hardened}:-fcf-protection>)
    endif()
    target_link_options(pointee_search_options INTERFACE $<${hardened}:-pie LINKER:-z,relro,-z,now>)
endif()
if(POINTEE_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "POINTEE_SANITIZE is for GCC and Clang")
    endif()
    set(sanitize_flags -fsanitize=address,undefined,leak -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(pointee_search_options INTERFACE ${sanitize_flags})
    target_link_options(pointee_search_options INTERFACE ${sanitize_flags})
endif()
