# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sets grid_built_using to the Debian source packages, each with its exact
# version, whose code the programs carry linked in, as Debian's Built-Using
# field names them ("glibc (= 2.36-9+deb12u14), gcc-12 (= 12.2.0-14+deb12u1)"),
# and grid_bundled to the same in the form of Fedora's bundled() provides
# ("bundled(glibc) = 2.36, bundled(gcc-12) = 12.2.0"), with the upstream
# versions. Both stay empty for the usual link, and where dpkg does not know
# the libraries, as on a system that is not Debian's.
set(grid_built_using "")
set(grid_bundled "")

# The static archives that each way of linking takes in
# (cmake/static_pie.cmake): the C library for a static PIE, and the C++
# and GCC runtimes for both.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <version>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() { return 0; }]] GRID_USES_LIBCXX)
if(GRID_USES_LIBCXX)
    set(grid_runtimes libc++.a libc++abi.a libgcc.a libgcc_eh.a)
else()
    set(grid_runtimes libstdc++.a libgcc.a libgcc_eh.a)
endif()
if(GRID_PROGRAMS_LINK STREQUAL "static-pie")
    set(grid_archives libc.a ${grid_runtimes})
elseif(GRID_PROGRAMS_LINK STREQUAL "static-runtimes")
    set(grid_archives ${grid_runtimes})
else()
    return()
endif()

find_program(DPKG_QUERY_EXECUTABLE dpkg-query)
if(NOT DPKG_QUERY_EXECUTABLE)
    message(STATUS "No dpkg-query: the packages do not name the code that "
        "the programs carry linked in.")
    return()
endif()

# The flags can choose the archives (-m32, --sysroot), so the compiler
# is asked with them, split into its arguments as a build command splits
# them.
separate_arguments(grid_compile_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
set(grid_sources "")
foreach(archive IN LISTS grid_archives)
    execute_process(
        COMMAND "${CMAKE_CXX_COMPILER}" ${grid_compile_flags}
            "-print-file-name=${archive}"
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    file(REAL_PATH "${path}" path)
    # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
    execute_process(
        COMMAND "${DPKG_QUERY_EXECUTABLE}" -S "${path}"
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(STATUS "No package holds ${path}: the packages do not "
            "name the code that the programs carry linked in.")
        set(grid_sources "")
        break()
    endif()
    string(REGEX REPLACE ":? .*" "" owner "${owner}")
    execute_process(
        COMMAND "${DPKG_QUERY_EXECUTABLE}" -W
            "-f=\${source:Package} \${source:Version}" "${owner}"
        OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND grid_sources "${source}")
endforeach()
list(REMOVE_DUPLICATES grid_sources)
list(SORT grid_sources)

foreach(source IN LISTS grid_sources)
    string(REPLACE " " ";" source "${source}")
    list(GET source 0 package)
    list(GET source 1 version)
    list(APPEND grid_built_using "${package} (= ${version})")
    # The upstream version: no epoch, and no Debian revision.
    string(REGEX REPLACE "^[0-9]+:" "" upstream "${version}")
    string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
    list(APPEND grid_bundled "bundled(${package}) = ${upstream}")
endforeach()
list(JOIN grid_built_using ", " grid_built_using)
list(JOIN grid_bundled ", " grid_bundled)
