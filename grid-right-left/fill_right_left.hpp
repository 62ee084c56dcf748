// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef GRID_RIGHT_LEFT_FILL_RIGHT_LEFT_HPP
#define GRID_RIGHT_LEFT_FILL_RIGHT_LEFT_HPP

#include <cstdint>

#include "grid/grid.hpp"

// Rows from the top down, each row from its rightmost cell to its leftmost.
void fill_right_left(grid &cells, std::int32_t n);

#endif
