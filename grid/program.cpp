#include "grid/program.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

int run_program(const char *name, const fill_order fill, std::istream &in,
    std::ostream &out, std::ostream &err)
{
	grid cells{};
	// Input that ends before a number leaves the extraction nothing to
	// store; it then counts as size 0, which prints nothing.
	std::int32_t n = 0;

	in >> n;

	if (n > grid_side) {
		err << name << ": size " << n
		    << " is too large: the largest square is " << grid_side
		    << " by " << grid_side << '\n';
		return EXIT_FAILURE;
	}

	fill(cells, n);
	errno = 0;
	print_grid(cells, n, out);

	if (!out) {
		// errno still tells why the write failed: nothing is written
		// after a stream goes bad.
		const int cause = errno;
		err << name << ": write error";
		if (cause != 0)
			err << ": " << std::strerror(cause);
		err << '\n';
		return EXIT_FAILURE;
	}
	return EXIT_SUCCESS;
}
