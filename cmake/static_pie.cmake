# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Links the programs as static position-independent executables, or where
# the toolchain cannot, with the C++ and GCC runtimes alone linked in
# statically. docs/hardening.md tells why, and docs/startup.md what it
# saves.

option(GRID_STATIC_PIE
    "Link the programs as static position-independent executables" OFF)
option(GRID_REQUIRE_STATIC_PIE
    "With GRID_STATIC_PIE, stop at configure where the toolchain cannot link a static position-independent program, rather than link the runtimes alone statically"
    OFF)

# How the programs come out linked, for what depends on it (the packages):
# static-pie, static-runtimes (the C++ and GCC runtimes linked in, the C
# library shared) or shared.
set(GRID_PROGRAMS_LINK shared)
# What the programs link with beyond the usual link. A static PIE links
# without CMake's own -pie for position-independent code, which would come
# after these options and undo -static-pie; so the programs are compiled
# position-independent by the compiler's option instead, and so is the
# probe, which CMake 4 would otherwise link with -pie too.
set(grid_static_link_options "")
set(grid_position_independent ${CMAKE_POSITION_INDEPENDENT_CODE})
if(GRID_STATIC_PIE)
    grid_strict_checks()
    string(APPEND CMAKE_REQUIRED_FLAGS " -fPIE")
    set(grid_strict_link_options ${CMAKE_REQUIRED_LINK_OPTIONS})
    # Streams and the locale are what the programs use from the runtime,
    # and their tables are where the relocations are. With
    # GRID_CHECK_STATIC_PIE=1 the program also checks that it came out
    # static, with no program interpreter for the kernel or QEMU to load
    # (AT_BASE), as a compiler that does not know -static-pie (alpha's)
    # links the usual dynamic program without a word.
    set(grid_static_link_probe [[
#include <sstream>
#include <sys/auxv.h>
int main()
{
	std::ostringstream out;
	out << 42;
	return out.str() == "42" && (!GRID_CHECK_STATIC_PIE || getauxval(AT_BASE) == 0) ? 0 : 1;
}
]])
    # Tells in RESULT whether the probe, linked as the programs are so far
    # and with the further options after it, links and runs, here or under
    # the build's emulator: a start-up that cannot apply packed relocations
    # links fine and crashes at once. A cross build with no emulator can
    # only link it.
    macro(grid_probe_static_link result)
        set(CMAKE_REQUIRED_LINK_OPTIONS ${grid_strict_link_options}
            ${grid_static_link_options} ${ARGN})
        if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
            check_cxx_source_compiles("${grid_static_link_probe}" ${result})
        else()
            check_cxx_source_runs("${grid_static_link_probe}" ${result})
        endif()
    endmacro()

    # Links the programs with the linker OPTION too, where the probe still
    # links and runs with it, which RESULT tells, unless the flags given
    # hold it already.
    function(grid_static_link_option result option)
        grid_added_setting(${option})
        grid_given_linker_option(given ${option})
        if(given)
            return()
        endif()
        grid_probe_static_link(${result} LINKER:${option})
        if(${result})
            list(APPEND grid_static_link_options LINKER:${option})
            set(grid_static_link_options "${grid_static_link_options}"
                PARENT_SCOPE)
        else()
            message(STATUS "GRID_STATIC_PIE: the linker does not take "
                "${option}; the programs link without it.")
        endif()
    endfunction()

    set(GRID_PROGRAMS_LINK static-pie)
    set(grid_static_link_options -static-pie)
    unset(CMAKE_POSITION_INDEPENDENT_CODE)
    set(CMAKE_REQUIRED_DEFINITIONS -DGRID_CHECK_STATIC_PIE=1)
    grid_probe_static_link(GRID_HAVE_STATIC_PIE)
    set(CMAKE_REQUIRED_DEFINITIONS -DGRID_CHECK_STATIC_PIE=0)
    if(GRID_HAVE_STATIC_PIE)
        # Packed relative relocations are a fraction of the size of the
        # usual table, and the startup walks that table on every run.
        grid_static_link_option(GRID_HAVE_PACKED_RELOCS -z,pack-relative-relocs)
    elseif(GRID_REQUIRE_STATIC_PIE)
        message(FATAL_ERROR "GRID_REQUIRE_STATIC_PIE: the toolchain cannot "
            "link a static position-independent program, which CMake's log "
            "of its checks shows (GRID_HAVE_STATIC_PIE).")
    else()
        # Most of the start-up cost is still avoided with the C++ and GCC
        # runtimes linked in, and the programs then depend on the C library
        # alone.
        message(STATUS "GRID_STATIC_PIE: the toolchain cannot link a static "
            "position-independent program; the programs link the C++ and "
            "GCC runtimes statically and the C library as a shared one.")
        set(GRID_PROGRAMS_LINK static-runtimes)
        set(grid_static_link_options -static-libstdc++ -static-libgcc)
        set(CMAKE_POSITION_INDEPENDENT_CODE ${grid_position_independent})
    endif()

    # Unused parts of the runtimes would still be relocated at startup, and
    # would call into the C library for what the programs never do. Code
    # that a program must carry uncalled is marked to be retained where it
    # is defined.
    grid_static_link_option(GRID_HAVE_GC_SECTIONS --gc-sections)
    cmake_pop_check_state()
    set(CMAKE_POSITION_INDEPENDENT_CODE ${grid_position_independent})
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
        # Neither -pie nor -no-pie, which CMake links with where the
        # property is set either way.
        if(GRID_PROGRAMS_LINK STREQUAL "static-pie")
            set_property(TARGET ${program} PROPERTY POSITION_INDEPENDENT_CODE)
            target_compile_options(${program} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
        endif()
        target_link_options(${program} PRIVATE ${grid_static_link_options})
    endforeach()
endfunction()
