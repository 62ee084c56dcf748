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

# A program linked the usual way runs with the target's loader and
# libraries where multiarch installs them (libstdc++6:ARCH), as on the
# target itself. The copies in the compilers' tree are not for running: they
# are another build of the C library than the one multiarch installs, and
# the loader of one with the library of the other breaks at start.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu})
