// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "counted_heap.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

bool counting_allocations = false;
std::size_t bytes_allocated = 0;

// Every form of new and delete but the aligned ones is replaced, not only
// those that the library's own others call: a sanitizer's runtime brings
// its own of each form, and a block from one of its forms must not reach
// the free below. The aligned forms keep to themselves.
void *operator new(const std::size_t size)
{
	if (counting_allocations)
		bytes_allocated += size;
	// malloc may return null for 0 bytes, and operator new may not.
	if (void *const block = std::malloc(std::max<std::size_t>(size, 1)))
		return block;
	throw std::bad_alloc();
}

void *operator new[](const std::size_t size)
{
	return ::operator new(size);
}

void *operator new(const std::size_t size, const std::nothrow_t &) noexcept
{
	try {
		return ::operator new(size);
	} catch (const std::bad_alloc &) {
		return nullptr;
	}
}

void *operator new[](const std::size_t size, const std::nothrow_t &) noexcept
{
	return ::operator new(size, std::nothrow);
}

void operator delete(void *const block) noexcept
{
	std::free(block);
}

void operator delete(void *const block, std::size_t) noexcept
{
	std::free(block);
}

void operator delete(void *const block, const std::nothrow_t &) noexcept
{
	std::free(block);
}

void operator delete[](void *const block) noexcept
{
	std::free(block);
}

void operator delete[](void *const block, std::size_t) noexcept
{
	std::free(block);
}

void operator delete[](void *const block, const std::nothrow_t &) noexcept
{
	std::free(block);
}
