// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <iostream>

#include "grid-bottom-up/fill_bottom_up.hpp"
#include "grid/program.hpp"

int main()
{
	return run_program("grid-bottom-up", fill_bottom_up, std::cin,
	    stdin_failed, std::cout, std::cerr);
}
