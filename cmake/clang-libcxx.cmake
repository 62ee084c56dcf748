# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Builds with clang and LLVM's C++ library, libc++, the C++ library of macOS
# and the BSDs, in place of GCC's (Debian's libc++-dev and libc++abi-dev).
# The C compiler is only there for projects that ask for one, GoogleTest's.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
