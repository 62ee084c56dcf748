// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef GRID_PROGRAM_HPP
#define GRID_PROGRAM_HPP

#include <cstdint>
#include <iosfwd>

#include "grid/grid.hpp"

// Numbers the top-left n-by-n block of a cleared grid with 1 to n * n, each
// program in its own order.
using fill_order = void (*)(grid &cells, std::int32_t n);

// Tells whether reading the input met an error from the system rather than
// the end of the input, with errno holding the cause. A stream reports both
// the same way, as the end of its input.
using read_check = bool (*)();

// The read check for std::cin, which shares its state with C's stdin.
bool stdin_failed();

// The whole run of a grid program: read the size from in, fill the grid in
// the given order and print it to out. Diagnostics go to err, each led by
// the program's name. Returns the exit status.
int run_program(const char *name, fill_order fill, std::istream &in,
    read_check read_failed, std::ostream &out, std::ostream &err);

#endif
