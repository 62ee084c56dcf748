// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "grid-bottom-up/fill_bottom_up.hpp"

#include <cstdint>

#include "grid/grid.hpp"

// Counts up from 1 beginning with the block's last row; for size 3, cell (2, 0) gets 1 and cell
// (0, 2) gets 9.
void fill_bottom_up(grid &cells, const std::int32_t n)
{
	const std::int32_t side = block_side(n);
	std::int32_t counter = 1;

	for (std::int32_t r = side - 1; r >= 0; --r)
		for (std::int32_t c = 0; c < side; ++c)
			cells[cell(r, c)] = counter++;
}
