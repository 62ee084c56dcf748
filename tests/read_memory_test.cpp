// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

// The memory that reading the size takes, whatever the length of the input
// before the number ends, counted by the stand-in for operator new.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "counted_heap.hpp"
#include "grid-right-left/fill_right_left.hpp"
#include "grid/program.hpp"
#include "messages.hpp"
#include "squares.hpp"

namespace {

// An input of a head, count copies of one character and a tail, made a
// piece at a time, so that the test itself holds no more of it than a piece.
class long_input : public std::streambuf {
public:
	long_input(std::string_view head, char repeated, std::size_t count,
	    std::string_view tail)
	    : first(head)
	    , fill(repeated)
	    , left(count)
	    , last(tail)
	{
	}

protected:
	int_type underflow() override
	{
		if (!first.empty()) {
			give(first);
			first.clear();
		} else if (left > 0) {
			const std::size_t n = std::min(left, sizeof piece);
			std::fill_n(piece, n, fill);
			left -= n;
			setg(piece, piece, piece + n);
		} else if (!last.empty()) {
			give(last);
			last.clear();
		} else {
			return traits_type::eof();
		}
		return traits_type::to_int_type(*gptr());
	}

private:
	void give(const std::string &text)
	{
		const std::size_t n = text.copy(piece, sizeof piece);
		setg(piece, piece, piece + n);
	}

	std::string first;
	char fill;
	std::size_t left;
	std::string last;
	char piece[4096] = {};
};

// Sixteen mebibytes of input, and a bound on what the reading may take that
// is a small fraction of it but room enough for the streams' own needs.
constexpr std::size_t run_length = std::size_t{ 16 } << 20;
constexpr std::size_t memory_bound = std::size_t{ 64 } << 10;

struct long_run_case {
	const char *name;
	std::string_view head; // what comes before the run
	char repeated; // the character of the long run
	std::string_view tail; // what follows the run
	int status;
	std::int32_t square; // the size of the square expected, 0 for none
	std::string err;
};

const std::string too_large_max =
    "grid-right-left: " + too_large_message(2147483647) + "\n";

// Each run is read to its end, the digits past the range too, as the size
// that follows a run of zeros or white space shows; the digits of a number
// beyond the range are zeros after a 1, and below it nines after a minus.
const long_run_case long_run_cases[] = {
	{ "zeros_then_7", "", '0', "7\n", 0, 7, "" },
	{ "plus_and_zeros_then_7", "+", '0', "7\n", 0, 7, "" },
	{ "minus_and_zeros_then_7", "-", '0', "7\n", 0, 0, "" },
	{ "white_space_then_7", "", ' ', "\n7\n", 0, 7, "" },
	{ "digits_beyond_the_range", "1", '0', "\n", 1, 0, too_large_max },
	{ "digits_below_the_range", "-", '9', "\n", 0, 0, "" },
	{ "zeros_then_11", "", '0', "11\n", 1, 0,
	    "grid-right-left: " + too_large_message(11) + "\n" },
};

void PrintTo(const long_run_case &c, std::ostream *os)
{
	*os << c.name;
}

class read_memory : public testing::TestWithParam<long_run_case> { };

TEST_P(read_memory, stays_bounded)
{
	const long_run_case &c = GetParam();
	long_input input(c.head, c.repeated, run_length, c.tail);
	std::istream in(&input);
	std::ostringstream out;
	std::ostringstream err;

	bytes_allocated = 0;
	counting_allocations = true;
	const int status = run_program(
	    "grid-right-left", fill_right_left, in, [] { return false; }, out,
	    err);
	counting_allocations = false;

	EXPECT_EQ(status, c.status);
	EXPECT_EQ(out.str(), expected_square(right_left_value, c.square));
	EXPECT_EQ(err.str(), c.err);
	EXPECT_LE(bytes_allocated, memory_bound);
}

INSTANTIATE_TEST_SUITE_P(cases, read_memory, testing::ValuesIn(long_run_cases),
    [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
