# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sets CPACK_GRID_BUNDLED_SOURCES to the Debian source packages whose code
# the programs carry linked in, sorted, and CPACK_GRID_BUNDLED_VERSIONS and
# CPACK_GRID_BUNDLED_LICENCES to each one's exact version and its licence as
# an SPDX expression, in the same order, for cpack's scripts. All three stay
# empty for the usual link, and where dpkg does not know the libraries, as
# on a system that is not Debian's. The Windows build names MinGW-w64's,
# for the zip's SBOM.
set(CPACK_GRID_BUNDLED_SOURCES "")
set(CPACK_GRID_BUNDLED_VERSIONS "")
set(CPACK_GRID_BUNDLED_LICENCES "")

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

# The licence of each source package that may be linked in, as Fedora
# names that of its own build of the same code; a library that is not here
# stops the build, as its licence is to be read first.
set(grid_licence_glibc "LGPL-2.1-or-later")
set(grid_licence_gcc "GPL-3.0-or-later WITH GCC-exception-3.1")
set(grid_licence_llvm-toolchain "Apache-2.0 WITH LLVM-exception")
set(grid_licence_mingw-w64 "ZPL-2.1 AND MIT AND BSD-3-Clause")

# Each archive's source package and version, by dpkg. A cross toolchain's
# package (one named *-cross) comes from a source package of its own, which
# builds the copy from another's code, and names that code's version in
# Built-Using: the one among its sources from which Debian's own packages of
# an archive of that name come, glibc for libc.a.
set(grid_bundled "")
foreach(path IN LISTS grid_archive_paths)
    execute_process(COMMAND "${DPKG_QUERY_EXECUTABLE}" -S "${path}"
        OUTPUT_VARIABLE owner ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
        message(STATUS "No package holds ${path}: the packages do not name the "
            "code that the programs carry linked in.\n${error}")
        set(grid_bundled "")
        break()
    endif()
    string(REGEX REPLACE ": .*" "" owner "${owner}")
    if(owner MATCHES "-cross$")
        # The sources of every package of an archive of that name: the
        # cross toolchains' own among them, which no Built-Using names.
        cmake_path(GET path FILENAME archive)
        execute_process(COMMAND "${DPKG_QUERY_EXECUTABLE}" -S "*/${archive}"
            OUTPUT_VARIABLE owners COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ": [^\n]*\n|, " ";" owners "${owners}")
        execute_process(COMMAND "${DPKG_QUERY_EXECUTABLE}" -W "-f=\${source:Package};" ${owners}
            OUTPUT_VARIABLE sources COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND "${DPKG_QUERY_EXECUTABLE}" -W "-f=\${Built-Using}" ${owner}
            OUTPUT_VARIABLE built_using COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[^ ,]+ [(]= [^)]+[)]" built_using "${built_using}")
        foreach(entry IN LISTS built_using)
            string(REGEX REPLACE " [(]= (.+)[)]$" ";\\1" entry "${entry}")
            list(GET entry 0 source)
            if(source IN_LIST sources)
                list(JOIN entry " " entry)
                list(APPEND grid_bundled "${entry}")
            endif()
        endforeach()
    else()
        execute_process(COMMAND "${DPKG_QUERY_EXECUTABLE}" -W
            "-f=\${source:Package} \${source:Version}" ${owner}
            OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND grid_bundled "${source}")
    endif()
endforeach()
list(REMOVE_DUPLICATES grid_bundled)
list(SORT grid_bundled)
foreach(source IN LISTS grid_bundled)
    string(REPLACE " " ";" source "${source}")
    list(GET source 0 package)
    list(GET source 1 version)
    # One licence for all of GCC's builds, and for all of LLVM's.
    string(REGEX REPLACE "-[0-9.]+$|-mingw-w64$" "" family "${package}")
    if(NOT DEFINED grid_licence_${family})
        message(FATAL_ERROR "packaging/bundled.cmake knows no licence of "
            "${package}, whose code the programs carry linked in")
    endif()
    list(APPEND CPACK_GRID_BUNDLED_SOURCES "${package}")
    list(APPEND CPACK_GRID_BUNDLED_VERSIONS "${version}")
    list(APPEND CPACK_GRID_BUNDLED_LICENCES "${grid_licence_${family}}")
endforeach()
