// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/grid.hpp"

namespace {

// A grid holding 1 to 100 row by row, independent of either fill order.
grid counting_grid()
{
	// Cell i holds i + 1, so with ten cells to a row the second row starts at index 10 with 11.
	grid cells{};
	for (std::size_t i = 0; i < cells.size(); ++i)
		cells[i] = static_cast<std::int32_t>(i + 1);
	return cells;
}

std::string printed(const grid &cells, std::int32_t n)
{
	std::ostringstream out;
	print_grid(cells, n, out);
	return out.str();
}

TEST(print_grid, size_1_is_one_padded_field_and_a_line_feed)
{
	// The number is right-aligned in three columns and a space follows it, even at the end of the
	// line.
	EXPECT_EQ(printed(counting_grid(), 1), "  1 \n");
}

TEST(print_grid, size_10_pads_to_three_columns_byte_for_byte)
{
	// 100 fills its three columns, so only the space after each number keeps the fields apart.
	EXPECT_EQ(printed(counting_grid(), 10),
	    "  1   2   3   4   5   6   7   8   9  10 \n"
	    " 11  12  13  14  15  16  17  18  19  20 \n"
	    " 21  22  23  24  25  26  27  28  29  30 \n"
	    " 31  32  33  34  35  36  37  38  39  40 \n"
	    " 41  42  43  44  45  46  47  48  49  50 \n"
	    " 51  52  53  54  55  56  57  58  59  60 \n"
	    " 61  62  63  64  65  66  67  68  69  70 \n"
	    " 71  72  73  74  75  76  77  78  79  80 \n"
	    " 81  82  83  84  85  86  87  88  89  90 \n"
	    " 91  92  93  94  95  96  97  98  99 100 \n");
}

TEST(print_grid, every_line_holds_four_characters_a_column)
{
	for (std::int32_t n = 1; n <= grid_side; ++n) {
		std::istringstream lines(printed(counting_grid(), n));
		std::int32_t count = 0;
		// getline drops the line feed, so a line of size 10 measures 4 * 10 = 40 characters. The
		// count rises only after a line was read.
		for (std::string line; std::getline(lines, line); ++count)
			EXPECT_EQ(line.size(), static_cast<std::size_t>(4 * n))
			    << "size " << n;
		EXPECT_EQ(count, n);
	}
}

TEST(print_grid, prints_only_the_top_left_block)
{
	grid cells{};
	cells[cell(0, 0)] = 1;
	cells[cell(0, 1)] = 2;
	cells[cell(1, 0)] = 3;
	cells[cell(1, 1)] = 4;
	// The two 99s lie just right of and just below the 2 by 2 block, so printing one column or row
	// too many would show them.
	cells[cell(0, 2)] = 99;
	cells[cell(2, 0)] = 99;
	EXPECT_EQ(printed(cells, 2), "  1   2 \n  3   4 \n");
}

TEST(print_grid, sizes_of_zero_or_below_print_nothing)
{
	for (const std::int32_t n :
	    { 0, -1, std::numeric_limits<std::int32_t>::min() })
		EXPECT_EQ(printed(counting_grid(), n), "") << "size " << n;
}

TEST(print_grid, sizes_above_the_grid_print_only_the_grid)
{
	// Size 11 must match size 10, whose exact bytes an earlier test fixes.
	EXPECT_EQ(printed(counting_grid(), grid_side + 1),
	    printed(counting_grid(), grid_side));
}

// Keeps what is written and, at every flush, a copy of all written so far.
class flush_recorder : public std::streambuf {
public:
	std::string text;
	// Entries are cumulative, since text is not cleared at a flush.
	std::vector<std::string> at_flush;

protected:
	// No put area is set, so single characters arrive here. An end-of-file argument carries no
	// character, and not_eof still reports success for it.
	int_type overflow(int_type ch) override
	{
		if (!traits_type::eq_int_type(ch, traits_type::eof()))
			text += traits_type::to_char_type(ch);
		return traits_type::not_eof(ch);
	}

	// Returning less than count would tell the stream that the write failed.
	std::streamsize xsputn(const char *s, std::streamsize count) override
	{
		text.append(s, static_cast<std::size_t>(count));
		return count;
	}

	// Flushing the stream ends up here; a result of -1 would set its badbit.
	int sync() override
	{
		at_flush.push_back(text);
		return 0;
	}
};

TEST(print_grid, flushes_once_after_every_row)
{
	flush_recorder recorder;
	std::ostream out(&recorder);

	print_grid(counting_grid(), 3, out);

	// A missing flush leaves out an entry, and an extra one after the last row would repeat the
	// final entry, so both fail the comparison.
	const std::vector<std::string> rows_so_far = {
		"  1   2   3 \n",
		"  1   2   3 \n 11  12  13 \n",
		"  1   2   3 \n 11  12  13 \n 21  22  23 \n",
	};
	EXPECT_EQ(recorder.at_flush, rows_so_far);
}

} // namespace
