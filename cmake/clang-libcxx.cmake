# Builds with clang and LLVM's C++ library, libc++, the C++ library of macOS
# and the BSDs, instead of GCC's (Debian's libc++-dev and libc++abi-dev).
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
