# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# and runs the programs and tests under qemu-aarch64 (package qemu-user).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debian_triplet aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
