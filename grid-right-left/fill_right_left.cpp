// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "grid-right-left/fill_right_left.hpp"

#include <cstdint>

#include "grid/grid.hpp"

// Counts up from 1 beginning at the top row's right end; for size 3, cell (0, 2) gets 1 and cell
// (2, 0) gets 9.
void fill_right_left(grid &cells, const std::int32_t n)
{
	const std::int32_t side = block_side(n);
	std::int32_t counter = 1;

	for (std::int32_t r = 0; r < side; ++r)
		for (std::int32_t c = side - 1; c >= 0; --c)
			cells[cell(r, c)] = counter++;
}
