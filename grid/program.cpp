// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "grid/program.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

#include "grid/grid.hpp"

namespace {

// Reports a failed read or write of a standard stream as "name: what: cause",
// the cause left out when the system gave none.
int stream_error(
    std::ostream &err, const char *name, const char *what, const int cause)
{
	err << name << ": " << what;
	if (cause != 0)
		err << ": " << std::strerror(cause);
	err << '\n';
	return EXIT_FAILURE;
}

// Reads the size into n and tells whether the stream gave it without an
// error. A stream buffer that throws is such an error: libstdc++ then leaves
// the stream bad, as the standard asks, but libc++ lets the exception out
// while it skips the white space before the number.
bool read_size(std::istream &in, std::int32_t &n)
{
	try {
		in >> n;
	} catch (...) {
		return false;
	}
	return !in.bad();
}

} // namespace

bool stdin_failed()
{
	return std::ferror(stdin) != 0;
}

int run_program(const char *name, const fill_order fill, std::istream &in,
    const read_check read_failed, std::ostream &out, std::ostream &err)
{
	grid cells{};
	// Input that ends before a number leaves the extraction nothing to
	// store; it then counts as size 0, which prints nothing.
	std::int32_t n = 0;

	errno = 0;
	// Also after a whole number: the input did not arrive whole.
	if (!read_size(in, n) || read_failed())
		return stream_error(err, name, "read error", errno);

	if (n > grid_side) {
		err << name << ": size " << n
		    << " is too large: the largest square is " << grid_side
		    << " by " << grid_side << '\n';
		return EXIT_FAILURE;
	}

	fill(cells, n);
	errno = 0;
	print_grid(cells, n, out);

	// errno still tells why the write failed: nothing is written after a
	// stream goes bad.
	if (!out)
		return stream_error(err, name, "write error", errno);
	return EXIT_SUCCESS;
}
