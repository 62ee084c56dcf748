// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef GRID_GRID_HPP
#define GRID_GRID_HPP

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

// The square is drawn in a fixed 10-by-10 table; a smaller size uses its
// top-left block and leaves the other cells at 0.
inline constexpr std::int32_t grid_side = 10;

// Row-major: cell (r, c) is element r * grid_side + c, whatever size is in use.
using grid = std::array<std::int32_t, std::size_t{ grid_side } * grid_side>;

// Index of cell (r, c). Callers keep r and c within 0 to grid_side - 1.
constexpr std::size_t cell(std::int32_t r, std::int32_t c)
{
	return static_cast<std::size_t>(r) * std::size_t{ grid_side } +
	    static_cast<std::size_t>(c);
}

// The side of the block that a size covers: 0 for a size of 0 or below, and
// never more than the grid holds, so no loop bounded by it leaves the grid.
constexpr std::int32_t block_side(std::int32_t n)
{
	return std::clamp(n, std::int32_t{ 0 }, grid_side);
}

// Writes the top-left n-by-n block, one line per row, each number right-aligned
// in three columns and followed by a space, flushing after every row.
void print_grid(const grid &cells, std::int32_t n, std::ostream &out);

#endif
