# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on IBM Z (s390x, big-endian), with Debian's g++-s390x-linux-gnu and
# qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_triplet s390x-linux-gnu)
set(qemu_cpu s390x)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
