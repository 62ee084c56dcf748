# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 32-bit little-endian MIPS (mipsel), with Debian's
# g++-mipsel-linux-gnu and qemu-mipsel.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(debian_triplet mipsel-linux-gnu)
set(qemu_cpu mipsel)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
