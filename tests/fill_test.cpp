// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "grid-bottom-up/fill_bottom_up.hpp"
#include "grid-right-left/fill_right_left.hpp"
#include "grid/program.hpp"
#include "squares.hpp"

namespace {

// Calls the two fill orders directly and compares the grids they leave with closed-form values.
// One suite takes each order through the sizes 0 to 10 and looks at all 100 cells, so a number
// written outside the block shows up as well as a wrong one inside it. The other passes sizes
// beyond both ends and expects an untouched grid or a full one.
struct order {
	const char *name;
	fill_order fill;
	closed_form value;
};

constexpr order orders[] = {
	{ "right_left", fill_right_left, right_left_value },
	{ "bottom_up", fill_bottom_up, bottom_up_value },
};

void PrintTo(const order &o, std::ostream *os)
{
	*os << o.name;
}

class fill_order_test
    : public testing::TestWithParam<std::tuple<order, std::int32_t>> { };

TEST_P(fill_order_test, matches_closed_form_and_leaves_the_rest_zero)
{
	const auto [o, n] = GetParam();
	grid cells{};

	o.fill(cells, n);

	for (std::int32_t r = 0; r < grid_side; ++r)
		for (std::int32_t c = 0; c < grid_side; ++c) {
			// At size 3, cell (1, 1) is held to the closed form and cell (1, 3) to 0; the closed
			// form is asked only about cells inside the block.
			const std::int32_t want =
			    r < n && c < n ? o.value(r, c, n) : 0;
			EXPECT_EQ(cells[cell(r, c)], want)
			    << "cell " << r << ", " << c;
		}
}

// testing::Range leaves out its end, so grid_side + 1 makes 10 the last size.
INSTANTIATE_TEST_SUITE_P(sizes, fill_order_test,
    testing::Combine(
        testing::ValuesIn(orders), testing::Range(0, grid_side + 1)),
    [](const auto &tested) {
	    return std::string(std::get<0>(tested.param).name) + "_" +
	        std::to_string(std::get<1>(tested.param));
    });

// Sizes no program passes on: none may reach outside the grid or overflow
// while working out its bounds (the sanitizer build watches both).
class fill_out_of_range : public testing::TestWithParam<order> { };

TEST_P(fill_out_of_range, sizes_of_zero_or_below_fill_nothing)
{
	for (const std::int32_t n :
	    { -1, -10, std::numeric_limits<std::int32_t>::min() }) {
		grid cells{};
		GetParam().fill(cells, n);
		EXPECT_EQ(cells, grid{}) << "size " << n;
	}
}

TEST_P(fill_out_of_range, sizes_above_the_grid_fill_only_the_grid)
{
	// The reference is the same order's own fill at size 10, whose values the suite above checks.
	grid full{};
	GetParam().fill(full, grid_side);

	for (const std::int32_t n :
	    { grid_side + 1, std::numeric_limits<std::int32_t>::max() }) {
		grid cells{};
		GetParam().fill(cells, n);
		EXPECT_EQ(cells, full) << "size " << n;
	}
}

INSTANTIATE_TEST_SUITE_P(orders, fill_out_of_range, testing::ValuesIn(orders),
    [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
