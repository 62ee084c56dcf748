# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 32-bit ARM with soft-float calls (armel), with Debian's
# g++-arm-linux-gnueabi and qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(debian_triplet arm-linux-gnueabi)
set(qemu_cpu arm)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
