# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Links the programs as static position-independent executables. A run of a
# program that links the C++ runtime as a shared library spends most of its
# instructions on loading and relocating that library; linked in statically,
# only the program's own relocations are left, and being position-independent
# the program is still loaded at a random address. Where the toolchain
# cannot link such a program, the C++ and GCC runtimes alone are linked in.

option(GRID_STATIC_PIE
    "Link the programs as static position-independent executables" OFF)

# What the programs link with but -static-pie; stays empty for the usual
# link.
set(grid_static_pie_options "")
# How the programs come out linked, for what depends on it (the packages):
# static-pie, static-runtimes (the C++ and GCC runtimes linked in, the C
# library shared) or shared.
set(GRID_PROGRAMS_LINK shared)

if(GRID_STATIC_PIE)
    include(CheckCXXSourceCompiles)
    include(CheckCXXSourceRuns)
    include(CheckLinkerFlag)
    include(CMakePushCheckState)

    # Streams and the locale are what the programs use from the runtime,
    # and their tables are where the relocations are.
    set(grid_static_pie_probe [[
#include <sstream>
int main()
{
	std::ostringstream out;
	out << 42;
	return out.str() == "42" ? 0 : 1;
}
]])

    # A linker that does not know a -z option warns that it ignored it and
    # links all the same, so the option counts only if that warning is
    # absent. A startup that cannot apply packed relocations links fine and
    # crashes at once, so the probe is also run wherever that is possible.
    macro(grid_check_static_pie_probe result)
        check_cxx_source_compiles("${grid_static_pie_probe}" ${result}_LINKS
            FAIL_REGEX "warning: -z [^ ]+ ignored")
        if(NOT ${result}_LINKS)
            set(${result} OFF)
        elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
            set(${result} ON)
        else()
            check_cxx_source_runs("${grid_static_pie_probe}" ${result})
        endif()
    endmacro()

    # A compiler whose specs know no -static-pie (alpha's) links the usual
    # dynamic program without a word, so the probe's program must also be
    # of type DYN and have no program interpreter.
    function(grid_check_static_pie_type result)
        if(DEFINED ${result})
            return()
        endif()
        set(probe "${CMAKE_BINARY_DIR}/CMakeFiles/grid_static_pie_probe")
        try_compile(linked
            SOURCE_FROM_VAR probe.cpp grid_static_pie_probe
            COMPILE_DEFINITIONS -fPIE
            LINK_OPTIONS -static-pie
            COPY_FILE "${probe}")
        set(${result} OFF CACHE INTERNAL "The probe links as a static PIE")
        if(linked AND CMAKE_READELF)
            execute_process(COMMAND "${CMAKE_READELF}" -W -h -l "${probe}"
                OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
            if(NOT failed AND headers MATCHES "Type: +DYN "
                AND NOT headers MATCHES "\n +INTERP ")
                set(${result} ON CACHE INTERNAL "The probe links as a static PIE")
            endif()
        endif()
    endfunction()

    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_FLAGS "-fPIE")
    set(CMAKE_REQUIRED_LINK_OPTIONS "-static-pie")
    grid_check_static_pie_probe(GRID_HAVE_STATIC_PIE)
    if(GRID_HAVE_STATIC_PIE)
        grid_check_static_pie_type(GRID_STATIC_PIE_IS_STATIC_PIE)
        set(GRID_HAVE_STATIC_PIE ${GRID_STATIC_PIE_IS_STATIC_PIE})
    endif()
    if(GRID_HAVE_STATIC_PIE)
        set(GRID_PROGRAMS_LINK static-pie)

        # Packed relative relocations are a fraction of the size of the
        # usual table, and the startup walks that table on every run. Flags
        # that ask for them already need no second word.
        grid_given_linker_option(grid_given_packed_relocs
            -z,pack-relative-relocs)
        if(NOT grid_given_packed_relocs)
            list(APPEND CMAKE_REQUIRED_LINK_OPTIONS
                "LINKER:-z,pack-relative-relocs")
            grid_check_static_pie_probe(GRID_HAVE_PACKED_RELOCS)
            if(GRID_HAVE_PACKED_RELOCS)
                list(APPEND grid_static_pie_options
                    "LINKER:-z,pack-relative-relocs")
            else()
                message(STATUS "GRID_STATIC_PIE: the linker does not pack "
                    "relative relocations; the usual table is used.")
            endif()
        endif()
    endif()
    cmake_pop_check_state()

    if(NOT GRID_HAVE_STATIC_PIE)
        # Most of the start-up cost is still avoided with the C++ and GCC
        # runtimes linked in, and the programs then depend on the C library
        # alone.
        message(STATUS "GRID_STATIC_PIE: the toolchain cannot link a static "
            "position-independent program; the programs link the C++ and "
            "GCC runtimes statically and the C library as a shared one.")
        set(GRID_PROGRAMS_LINK static-runtimes)
        list(APPEND grid_static_pie_options -static-libstdc++ -static-libgcc)
    endif()

    # Unused parts of the runtimes would still be relocated at startup, and
    # would call into the C library for what the programs never do. Code
    # that a program must carry uncalled is marked to be retained where it
    # is defined.
    check_linker_flag(CXX "LINKER:--gc-sections" GRID_HAVE_GC_SECTIONS)
    if(GRID_HAVE_GC_SECTIONS)
        list(APPEND grid_static_pie_options "LINKER:--gc-sections")
    endif()
endif()

# Also kept in the cache, where what reads a build from outside CMake finds
# it, as .ci/run does for the package test of its install.
set(GRID_PROGRAMS_LINK "${GRID_PROGRAMS_LINK}" CACHE INTERNAL
    "How the programs come out linked: static-pie, static-runtimes or shared")

# Links each of PROGRAMS as a static position-independent executable when
# that is chosen and possible. That link needs all the code it takes in to be
# position-independent, so it also compiles LIBRARIES, the libraries the
# programs are built from, that way.
function(grid_static_pie)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "PROGRAMS;LIBRARIES")
    if(GRID_PROGRAMS_LINK STREQUAL "shared")
        return()
    endif()
    set_target_properties(${arg_PROGRAMS} ${arg_LIBRARIES}
        PROPERTIES POSITION_INDEPENDENT_CODE ON)
    foreach(program IN LISTS arg_PROGRAMS)
        target_link_options(${program} PRIVATE ${grid_static_pie_options})
        # CMake's own -pie for position-independent code comes after the
        # link options, and a later -pie undoes -static-pie; the libraries
        # come last of all.
        if(GRID_PROGRAMS_LINK STREQUAL "static-pie")
            target_link_libraries(${program} PRIVATE -static-pie)
        endif()
    endforeach()
endfunction()
