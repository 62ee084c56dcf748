#include <iostream>

#include "grid-bottom-up/fill_bottom_up.hpp"
#include "grid/program.hpp"

int main()
{
	return run_program(
	    "grid-bottom-up", fill_bottom_up, std::cin, std::cout, std::cerr);
}
