# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 64-bit ARM, with Debian's g++-aarch64-linux-gnu and qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debian_triplet aarch64-linux-gnu)
set(qemu_cpu aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
