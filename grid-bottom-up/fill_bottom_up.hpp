// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef GRID_BOTTOM_UP_FILL_BOTTOM_UP_HPP
#define GRID_BOTTOM_UP_FILL_BOTTOM_UP_HPP

#include <cstdint>

#include "grid/grid.hpp"

// Rows from the bottom up, each row from its leftmost cell to its rightmost.
void fill_bottom_up(grid &cells, std::int32_t n);

#endif
