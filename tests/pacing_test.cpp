// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "captured_stdout.hpp"
#include "fake_sleep.hpp"
#include "pacing/say.hpp"

namespace {

using routine = void (*)(std::string text, double seconds, bool newline);

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
// The longest pause that ends: the sleep reads one more as endless.
constexpr std::uint32_t longest = 4294967294;

// A row holds one call and what it must do. How many pauses to expect is not stored here:
// shown_at_pauses derives it from run and text.
struct pacing_case {
	// Becomes part of the GoogleTest test name, so it must be unique in the table and use only
	// letters, digits and underscores.
	const char *name;
	routine run;
	std::string_view text;
	double seconds;
	bool newline;
	std::string_view output;
	// In whole milliseconds, with the fraction dropped. For ysay the time is shared among the
	// bytes: 1 second over "abc" is 1000 / 3, so 333.
	std::uint32_t pause; // the length of each pause
};

using namespace std::string_view_literals;

// Texts with a zero byte need the sv suffix, as a plain literal would be cut at the first zero
// when turned into a string_view.
constexpr pacing_case pacing_cases[] = {
	{ "say_one_and_a_half_seconds", say, "hello", 1.5, true, "hello\n",
	    1500 },
	{ "say_truncates_to_one_ms", say, "a", 0.0015, false, "a", 1 },
	{ "say_truncates_to_zero", say, "a", 0.0004, false, "a", 0 },
	{ "say_empty_text_still_pauses", say, "", 1, true, "\n", 1000 },
	// 1000 times each is a whole number in double precision, though not in
	// the 80 bits of the x87 unit of 32-bit x86.
	{ "say_product_in_double_precision", say, "a", 0.009, false, "a", 9 },
	{ "say_product_in_double_precision_290", say, "a", 0.29, false, "a",
	    290 },
	{ "say_writes_zero_byte", say, "a\0b"sv, 0.25, false, "a\0b"sv, 250 },
	{ "say_negative_is_no_pause", say, "a", -1, false, "a", 0 },
	{ "say_minus_infinity_is_no_pause", say, "a", -infinity, false, "a",
	    0 },
	{ "say_nan_is_no_pause", say, "a", not_a_number, false, "a", 0 },
	{ "say_just_below_endless_truncates", say, "a", 4294967.2935, false,
	    "a", 4294967293 },
	{ "say_endless_is_clamped", say, "a", 4294967.295, false, "a",
	    longest },
	{ "say_beyond_32_bits_is_clamped", say, "a", 1e10, false, "a",
	    longest },
	{ "say_infinity_is_clamped", say, "a", infinity, false, "a", longest },
	{ "ysay_three_bytes_over_a_second", ysay, "abc", 1, false, "abc", 333 },
	{ "ysay_product_before_quotient", ysay, "xyz", 0.009, false, "xyz", 3 },
	{ "ysay_newline", ysay, "hi", 0.002, true, "hi\n", 1 },
	{ "ysay_empty_text_no_pause", ysay, "", 1, true, "\n", 0 },
	{ "ysay_empty_text_no_newline", ysay, "", 1, false, "", 0 },
	{ "ysay_writes_zero_byte", ysay, "a\0"sv, 1, false, "a\0"sv, 500 },
	{ "ysay_nan_is_no_pause", ysay, "ab", not_a_number, false, "ab", 0 },
	{ "ysay_infinity_is_clamped", ysay, "ab", infinity, false, "ab",
	    longest },
};

void PrintTo(const pacing_case &c, std::ostream *os)
{
	*os << c.name;
}

// What has been shown at each pause: the whole text before say's one
// pause, and one more byte before each of ysay's.
std::vector<std::string> shown_at_pauses(const pacing_case &c)
{
	const std::string text(c.text);
	// This comes before any look at the length, so an empty text still gives one entry for say, a
	// pause with nothing shown yet.
	if (c.run == say)
		return { text };
	std::vector<std::string> shown;
	// "abc" gives "a", "ab", "abc", and an empty text gives no entries, hence no pauses. The
	// newline is left out, so a pause recorded after it would fail the comparison.
	for (std::size_t i = 1; i <= text.size(); ++i)
		shown.push_back(text.substr(0, i));
	return shown;
}

class pacing : public testing::TestWithParam<pacing_case> {
protected:
	// The record outlives a single test, so without this the pauses of an earlier case would be
	// counted in the next.
	void SetUp() override { recorded_pauses.clear(); }
};

TEST_P(pacing, output_and_pauses)
{
	const pacing_case &c = GetParam();
	std::vector<recorded_pause> pauses;
	std::string written;
	{
		// Both results are copied out while the capture is alive, and the checks wait until its
		// scope has ended, because GoogleTest reports failures on standard output too.
		const captured_stdout out;
		c.run(std::string(c.text), c.seconds, c.newline);
		written = out.written();
		pauses = recorded_pauses;
	}

	EXPECT_EQ(written, c.output);
	const std::vector<std::string> shown = shown_at_pauses(c);
	// An ASSERT, not an EXPECT: it leaves the test when the counts differ, so the loop below
	// cannot index past the end of shown.
	ASSERT_EQ(pauses.size(), shown.size());
	for (std::size_t i = 0; i < pauses.size(); ++i) {
		EXPECT_EQ(pauses[i].milliseconds, c.pause) << "pause " << i;
		EXPECT_EQ(pauses[i].shown, shown[i]) << "pause " << i;
	}
}

INSTANTIATE_TEST_SUITE_P(cases, pacing, testing::ValuesIn(pacing_cases),
    [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
