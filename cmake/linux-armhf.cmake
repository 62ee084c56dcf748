# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 32-bit ARM with hard-float calls (armhf), with Debian's
# g++-arm-linux-gnueabihf and qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(debian_triplet arm-linux-gnueabihf)
set(qemu_cpu arm)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
