# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# The toolchain file of Linux on another processor, for the Debian
# architecture GRID_DEBIAN_ARCH (armhf, s390x...), which the linux-ARCH
# presets set: everything else follows from that name. dpkg-architecture
# gives its GNU triplet, which names Debian's cross compilers and the tree
# they come with, where the target's libraries and headers are; QEMU's user
# emulation runs what they build. Without binfmt_misc a foreign program does
# not start on its own, so everything that runs one goes through the
# emulator.
set(CMAKE_SYSTEM_NAME Linux)

if(NOT GRID_DEBIAN_ARCH)
    message(FATAL_ERROR "cmake/debian-cross-linux.cmake needs "
        "GRID_DEBIAN_ARCH, the Debian architecture to build for, such as "
        "-DGRID_DEBIAN_ARCH=armhf")
endif()
# The checks' test projects read this file again, and need the settings too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRID_DEBIAN_ARCH GRID_DEBIAN_MULTIARCH)

# dpkg-architecture prints every variable of GRID_DEBIAN_ARCH as a line
# VAR=value, so one call serves both that are needed; this file is read
# again by every check's test project. What it prints on standard error is
# shown only when it fails: it warns that the GNU triplet is not that of
# this machine's gcc, as a cross one is not.
execute_process(
    COMMAND dpkg-architecture -a "${GRID_DEBIAN_ARCH}"
    OUTPUT_VARIABLE grid_arch_variables
    ERROR_VARIABLE grid_arch_errors
    RESULT_VARIABLE grid_arch_failed)
foreach(grid_variable IN ITEMS DEB_HOST_GNU_TYPE DEB_HOST_GNU_CPU DEB_HOST_MULTIARCH)
    if(grid_arch_failed OR NOT grid_arch_variables MATCHES "\n${grid_variable}=([^\n]+)")
        message(FATAL_ERROR "dpkg-architecture (from dpkg-dev) knows no "
            "${grid_variable} of the Debian architecture "
            "'${GRID_DEBIAN_ARCH}':\n${grid_arch_errors}")
    endif()
    set(${grid_variable} "${CMAKE_MATCH_1}")
endforeach()

set(CMAKE_SYSTEM_PROCESSOR "${DEB_HOST_GNU_CPU}")
set(CMAKE_C_COMPILER ${DEB_HOST_GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${DEB_HOST_GNU_TYPE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${DEB_HOST_GNU_TYPE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# QEMU names its emulators after the GNU processor, but for two families:
# 32-bit x86 is i386 whichever i?86 the compilers build for, and POWER is
# ppc, ppc64 and ppc64le where GNU says powerpc, powerpc64 and powerpc64le.
string(REGEX REPLACE "^i[3-6]86$" "i386" grid_qemu_cpu "${DEB_HOST_GNU_CPU}")
string(REGEX REPLACE "^powerpc" "ppc" grid_qemu_cpu "${grid_qemu_cpu}")

# -L gives QEMU the target's loader and C library from the compilers' tree,
# for a program that links the C library as a shared one. LD_LIBRARY_PATH
# has that loader look in the same tree before anywhere else: a C library
# of the target that multiarch installed on this machine is another build,
# and the loader of one with the library of the other breaks at start.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${grid_qemu_cpu} -L /usr/${DEB_HOST_GNU_TYPE}
    -E LD_LIBRARY_PATH=/usr/${DEB_HOST_GNU_TYPE}/lib)

# The compilers' tree holds the C library and the C++ and GCC runtimes as
# they were when the cross toolchain was built. Where Debian's security
# archive still builds the target's own packages (GRID_DEBIAN_MULTIARCH,
# which the preset sets), the compilers take their headers, start files and
# archives from those instead, in the order that a native g++ searches
# them; -B puts GCC's own folder first.
if(GRID_DEBIAN_MULTIARCH)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
        OUTPUT_VARIABLE grid_gcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(grid_gcc_dir /usr/lib/gcc/${DEB_HOST_GNU_TYPE}/${grid_gcc})
    if(NOT EXISTS ${grid_gcc_dir}/libstdc++.a OR NOT EXISTS /usr/lib/${DEB_HOST_MULTIARCH}/libc.a)
        message(FATAL_ERROR "GRID_DEBIAN_MULTIARCH: the build needs libc6-dev:${GRID_DEBIAN_ARCH}, "
            "libstdc++-${grid_gcc}-dev:${GRID_DEBIAN_ARCH} and libgcc-${grid_gcc}-dev:${GRID_DEBIAN_ARCH} "
            "(tools/install-prerequisites all installs them)")
    endif()
    set(grid_include /usr/include/c++/${grid_gcc} /usr/include/${DEB_HOST_MULTIARCH}/c++/${grid_gcc}
        /usr/include/c++/${grid_gcc}/backward /usr/include/${DEB_HOST_MULTIARCH} /usr/include)
    list(TRANSFORM grid_include PREPEND "-isystem ")
    string(JOIN " " CMAKE_CXX_FLAGS_INIT -nostdinc ${grid_include} -B${grid_gcc_dir}/ -B/usr/lib/${DEB_HOST_MULTIARCH}/)
    # The target's loader from the same packages, for the tests that link
    # the C library as a shared one.
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${grid_qemu_cpu} -L /)
endif()
