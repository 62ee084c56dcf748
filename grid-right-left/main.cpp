// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <iostream>

#include "grid-right-left/fill_right_left.hpp"
#include "grid/program.hpp"

int main()
{
	return run_program("grid-right-left", fill_right_left, std::cin,
	    stdin_failed, std::cout, std::cerr);
}
