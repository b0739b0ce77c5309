# The Visual Studio preset's toolchain: vcpkg's own, which brings GoogleTest,
# found through VCPKG_ROOT (a Visual Studio Developer Command Prompt sets it).
if(NOT EXISTS "$ENV{VCPKG_ROOT}/scripts/buildsystems/vcpkg.cmake")
    message(FATAL_ERROR "VCPKG_ROOT must name the folder vcpkg is in (the one that holds "
                        "scripts/buildsystems/vcpkg.cmake); it is '$ENV{VCPKG_ROOT}'. Set it, or build the program "
                        "alone without the preset and with -DBUILD_TESTING=OFF.")
endif()
include("$ENV{VCPKG_ROOT}/scripts/buildsystems/vcpkg.cmake")
