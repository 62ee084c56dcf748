# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Linux on 64-bit RISC-V (riscv64), with Debian's g++-riscv64-linux-gnu and
# qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(debian_triplet riscv64-linux-gnu)
set(qemu_cpu riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
