// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "counted_heap.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

bool counting_allocations = false;
std::size_t bytes_allocated = 0;

// The library's other forms of new and delete, those for arrays and those
// that do not throw, call these.
void *operator new(const std::size_t size)
{
	if (counting_allocations)
		bytes_allocated += size;
	// malloc may return null for 0 bytes, and operator new may not.
	if (void *const block = std::malloc(std::max<std::size_t>(size, 1)))
		return block;
	throw std::bad_alloc();
}

void operator delete(void *const block) noexcept
{
	std::free(block);
}

void operator delete(void *const block, std::size_t) noexcept
{
	std::free(block);
}
