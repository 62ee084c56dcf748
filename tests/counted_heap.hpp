// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_COUNTED_HEAP_HPP
#define TESTS_COUNTED_HEAP_HPP

#include <cstddef>

// The bytes asked of the global operator new while counting is on. Their
// sum bounds what the heap held at any one time, as every allocation of
// the C++ library goes through it; the stand-in for it that counts takes
// the library's place at link time.
extern bool counting_allocations;
extern std::size_t bytes_allocated;

#endif
