# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 64-bit little-endian POWER (ppc64el), with Debian's
# g++-powerpc64le-linux-gnu and qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(debian_triplet powerpc64le-linux-gnu)
set(qemu_cpu ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
