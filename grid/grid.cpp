// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "grid/grid.hpp"

#include <cstdint>
#include <iomanip>
#include <ostream>

// Three columns fit the largest value, 100, that a full grid holds.
constexpr int field_width = 3;

void print_grid(const grid &cells, std::int32_t n, std::ostream &out)
{
	const std::int32_t side = block_side(n);

	for (std::int32_t r = 0; r < side; ++r) {
		for (std::int32_t c = 0; c < side; ++c)
			out << std::setw(field_width) << cells[cell(r, c)]
			    << ' ';
		// Each row is seen as soon as it is complete, even through a
		// pipe.
		out << '\n' << std::flush;
	}
}
