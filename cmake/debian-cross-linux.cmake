# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# What the toolchain files for Linux on other processors share: Debian's
# cross compilers for the GNU triplet in debian_triplet, the target's
# libraries and headers from the tree those compilers come with, and QEMU's
# user emulation for the processor qemu_cpu to run what they build. Without
# binfmt_misc a foreign program does not start on its own, so everything
# that runs one goes through the emulator.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${debian_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${debian_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${debian_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L gives QEMU the target's loader and C library from the compilers' tree,
# for a program that links the C library as a shared one. LD_LIBRARY_PATH
# has that loader look in the same tree before anywhere else: a C library
# of the target that multiarch installed on this machine is another build,
# and the loader of one with the library of the other breaks at start.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu} -L /usr/${debian_triplet}
    -E LD_LIBRARY_PATH=/usr/${debian_triplet}/lib)
