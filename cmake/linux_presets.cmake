# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Prints the Linux cross builds that CMakePresets.json declares, one
# a line: the preset's name, its Debian architecture, GRID_DEBIAN_ARCH, and
# "multiarch" where it links the target's own Debian packages
# (GRID_DEBIAN_MULTIARCH), as in "linux-arm64 arm64 multiarch". Every
# script that goes through the architectures reads them here, with CMake's
# own JSON parser:
#
#   cmake -P cmake/linux_presets.cmake
#
# It needs no policy, and so no cmake_minimum_required of its own.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH grid_top)
file(READ "${grid_top}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(lines "")
foreach(index RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${index} name)
    # The other presets, and the hidden one that the cross builds inherit,
    # name no architecture.
    string(JSON architecture ERROR_VARIABLE no_architecture
        GET "${presets}" configurePresets ${index} cacheVariables GRID_DEBIAN_ARCH)
    string(JSON multiarch ERROR_VARIABLE no_multiarch
        GET "${presets}" configurePresets ${index} cacheVariables GRID_DEBIAN_MULTIARCH)
    if(multiarch)
        string(APPEND architecture " multiarch")
    endif()
    if(NOT no_architecture)
        string(APPEND lines "${name} ${architecture}\n")
    endif()
endforeach()
if(lines STREQUAL "")
    message(FATAL_ERROR "${grid_top}/CMakePresets.json declares no architecture")
endif()
# message() would write to standard error.
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${lines}")
