# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 64-bit little-endian MIPS (mips64el), with Debian's
# g++-mips64el-linux-gnuabi64 and qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(debian_triplet mips64el-linux-gnuabi64)
set(qemu_cpu mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
