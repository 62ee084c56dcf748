# Cross-compiles for IBM Z Linux (s390x, big-endian) with Debian's
# g++-s390x-linux-gnu, and runs the programs and tests under qemu-s390x
# (package qemu-user).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_triplet s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake")
