# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 32-bit x86 (i386), with Debian's g++-i686-linux-gnu and qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(debian_triplet i686-linux-gnu)
set(qemu_cpu i386)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
