# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sets grid_built_using to the Debian source packages, each with its exact
# version, whose code the programs carry linked in, as Debian's Built-Using
# field names them ("glibc (= 2.36-9+deb12u14), gcc-12 (= 12.2.0-14+deb12u1)"),
# and grid_bundled to the same in the form of Fedora's bundled() provides
# ("bundled(glibc) = 2.36, bundled(gcc-12) = 12.2.0"), with the upstream
# versions. Both stay empty for the usual link, and where dpkg does not know
# the libraries, as on a system that is not Debian's. The Windows build
# names MinGW-w64's, for the zip's SBOM alone.
set(grid_built_using "")
set(grid_bundled "")

# The static archives that each way of linking takes in
# (cmake/static_pie.cmake): the C library for a static PIE, and the C++
# and GCC runtimes for both.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(_LIBCPP_VERSION version GRID_USES_LIBCXX)
if(GRID_USES_LIBCXX)
    set(grid_runtimes libc++.a libc++abi.a libgcc.a libgcc_eh.a)
else()
    set(grid_runtimes libstdc++.a libgcc.a libgcc_eh.a)
endif()
if(MINGW)
    # The toolchain file links every runtime in, MinGW-w64's own too, as
    # the windows_program test checks.
    set(grid_archives ${grid_runtimes} libwinpthread.a libmingwex.a)
elseif(GRID_PROGRAMS_LINK STREQUAL "static-pie")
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
set(grid_archive_paths "")
foreach(archive IN LISTS grid_archives)
    execute_process(
        COMMAND "${CMAKE_CXX_COMPILER}" ${grid_compile_flags}
            "-print-file-name=${archive}"
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    file(REAL_PATH "${path}" path)
    list(APPEND grid_archive_paths "${path}")
endforeach()

# One line for each archive, "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a";
# what no package holds, dpkg-query names on standard error.
execute_process(
    COMMAND "${DPKG_QUERY_EXECUTABLE}" -S ${grid_archive_paths}
    OUTPUT_VARIABLE grid_owners
    ERROR_VARIABLE grid_owners_errors ERROR_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE grid_owners_status)
if(NOT grid_owners_status EQUAL 0)
    message(STATUS "No package holds every archive that the programs link "
        "in: the packages do not name the code that the programs carry "
        "linked in.\n${grid_owners_errors}")
    return()
endif()
string(REGEX REPLACE ":? [^\n]*\n" ";" grid_owners "${grid_owners}")

# Sets VARIABLE to the source packages of the owners, each once, written as
# FORMAT writes them for dpkg-query, sorted and joined by commas. dpkg works
# out the upstream version too, without epoch and Debian revision.
function(grid_source_packages variable format)
    execute_process(
        COMMAND "${DPKG_QUERY_EXECUTABLE}" -W "-f=${format}\n" ${grid_owners}
        OUTPUT_VARIABLE sources OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" sources "${sources}")
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)
    list(JOIN sources ", " sources)
    set(${variable} "${sources}" PARENT_SCOPE)
endfunction()
grid_source_packages(grid_built_using "\${source:Package} (= \${source:Version})")
grid_source_packages(grid_bundled
    "bundled(\${source:Package}) = \${source:Upstream-Version}")
