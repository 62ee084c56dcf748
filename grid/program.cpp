// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "grid/program.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "grid/grid.hpp"

namespace {

// Writes a diagnostic line whole, in one output operation, so that a
// standard error that is unit-buffered writes it in one call, and the lines
// of programs that share a log cannot interleave.
int diagnose(std::ostream &err, const std::string &line)
{
	err.write(line.data(), static_cast<std::streamsize>(line.size()));
	return EXIT_FAILURE;
}

// Reports a failed read or write of a standard stream as "name: what: cause",
// the cause left out when the system gave none.
int stream_error(
    std::ostream &err, const char *name, const char *what, const int cause)
{
	std::string line = std::string(name) + ": " + what;
	if (cause != 0)
		line += std::string(": ") + std::strerror(cause);
	return diagnose(err, line + '\n');
}

// Eleven digits after any leading zeros are beyond the range of
// std::int32_t whatever the sign, so the digits after them change nothing.
constexpr std::size_t significant_digits = 11;

bool is_digit(const std::streambuf::int_type ch)
{
	return ch >= '0' && ch <= '9';
}

// Takes a number's characters from in, as the extraction of a number does
// in the classic locale, and keeps what decides its value: the sign, a
// zero for a run of leading zeros, and at most significant_digits digits
// after them. The character after the number stays unread. libc++'s
// extraction holds every digit that it reads, so a long run of them would
// take memory without bound.
std::string number_text(std::streambuf &in)
{
	std::string text;
	std::streambuf::int_type ch = in.sgetc();
	if (ch == '+' || ch == '-') {
		text += static_cast<char>(ch);
		ch = in.snextc();
	}
	bool zero = false;
	for (; ch == '0'; ch = in.snextc())
		zero = true;
	std::size_t digits = 0;
	for (; is_digit(ch); ch = in.snextc())
		if (digits < significant_digits) {
			text += static_cast<char>(ch);
			++digits;
		}
	if (zero && digits == 0)
		text += '0';
	return text;
}

// Reads the size into n and tells whether the stream gave it without an
// error. The sentry skips the white space before the number, and the
// stream extraction converts the bounded text of the number, so that the
// size, its failures and its saturation are the extraction's own. A stream
// buffer that throws is such an error: libstdc++'s sentry then leaves the
// stream bad, as the standard asks, but libc++'s lets the exception out,
// as the reading of the number does on both.
bool read_size(std::istream &in, std::int32_t &n)
{
	try {
		const std::istream::sentry skipped(in);
		if (skipped) {
			std::istringstream number(number_text(*in.rdbuf()));
			number >> n;
		}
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
		const std::string side = std::to_string(grid_side);
		return diagnose(err,
		    std::string(name) + ": size " + std::to_string(n) +
		        " is too large: the largest square is " + side +
		        " by " + side + '\n');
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
