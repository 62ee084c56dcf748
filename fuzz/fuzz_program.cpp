// Feeds arbitrary bytes to one program's whole run as its standard input and
// checks what the run writes and returns. The program is chosen when this
// file is compiled: FUZZ_RIGHT_LEFT or FUZZ_BOTTOM_UP.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "grid/grid.hpp"
#include "grid/program.hpp"
#include "tests/squares.hpp"

#if defined(FUZZ_RIGHT_LEFT)
#include "grid-right-left/fill_right_left.hpp"
#elif defined(FUZZ_BOTTOM_UP)
#include "grid-bottom-up/fill_bottom_up.hpp"
#else
#error "define FUZZ_RIGHT_LEFT or FUZZ_BOTTOM_UP to choose the program"
#endif

namespace {

struct program {
	const char *name;
	fill_order fill;
	closed_form value;
};

#if defined(FUZZ_RIGHT_LEFT)
constexpr program tested = { "grid-right-left", fill_right_left,
	right_left_value };
#else
constexpr program tested = { "grid-bottom-up", fill_bottom_up,
	bottom_up_value };
#endif

// Reports what the run got wrong and aborts, which libFuzzer takes for a
// crash: it saves the input and stops.
[[noreturn]] void finding(const std::string &what)
{
	std::fprintf(stderr, "%s: %s\n", tested.name, what.c_str());
	std::abort();
}

// The white space of the C locale, which the streams skip before a number.
constexpr bool is_space(const char ch)
{
	return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' ||
	    ch == '\f' || ch == '\r';
}

constexpr bool is_digit(const char ch)
{
	return ch >= '0' && ch <= '9';
}

// The size the input asks for, worked out from the rules in the README rather
// than with the stream extraction the programs use: a decimal integer after
// any leading white space, with an optional sign, held to the range of
// std::int32_t; 0 when no number starts there.
std::int32_t asked_size(const std::string_view input)
{
	std::size_t i = 0;
	while (i < input.size() && is_space(input[i]))
		++i;

	bool negative = false;
	if (i < input.size() && (input[i] == '+' || input[i] == '-')) {
		negative = input[i] == '-';
		++i;
	}
	if (i == input.size() || !is_digit(input[i]))
		return 0;

	// Past this bound the value is out of range whichever the sign, so it
	// can stop growing there and never overflow.
	constexpr std::int64_t beyond = std::int64_t{ 1 } << 32;
	std::int64_t value = 0;
	for (; i < input.size() && is_digit(input[i]); ++i)
		value = std::min(value * 10 + (input[i] - '0'), beyond);
	if (negative)
		value = -value;

	return static_cast<std::int32_t>(std::clamp<std::int64_t>(value,
	    std::numeric_limits<std::int32_t>::min(),
	    std::numeric_limits<std::int32_t>::max()));
}

std::string too_large_line(const std::int32_t n)
{
	return std::string(tested.name) + ": size " + std::to_string(n) +
	    " is too large: the largest square is 10 by 10\n";
}

std::string where(const std::int32_t r, const std::int32_t c)
{
	return "row " + std::to_string(r + 1) + ", column " +
	    std::to_string(c + 1);
}

// Reads one printed field, three columns holding a right-aligned number and
// then a space, or returns 0 when the field is not laid out that way.
std::int32_t field_value(const std::string_view field)
{
	if (field.size() != 4 || field[3] != ' ')
		return 0;
	std::size_t i = 0;
	while (i < 3 && field[i] == ' ')
		++i;
	if (i == 3 || field[i] == '0')
		return 0;
	std::int32_t value = 0;
	for (; i < 3; ++i) {
		if (!is_digit(field[i]))
			return 0;
		value = value * 10 + (field[i] - '0');
	}
	return value;
}

// Checks that out is an n-by-n square for some n from 1 to grid_side, laid
// out in three-wide fields, holding each of 1 to n * n once, in the tested
// program's order. Returns n.
std::int32_t check_square(const std::string_view out)
{
	if (out.back() != '\n')
		finding("the output does not end with a line feed");
	const auto lines = std::count(out.begin(), out.end(), '\n');
	if (lines > grid_side)
		finding(std::to_string(lines) + " lines, more than " +
		    std::to_string(grid_side));
	const auto n = static_cast<std::int32_t>(lines);
	const auto width = static_cast<std::size_t>(4 * n);

	std::array<bool, grid_side * grid_side + 1> seen{};
	std::size_t start = 0;
	for (std::int32_t r = 0; r < n; ++r) {
		const std::size_t end = out.find('\n', start);
		const std::string_view line = out.substr(start, end - start);
		start = end + 1;
		if (line.size() != width)
			finding("line " + std::to_string(r + 1) + " holds " +
			    std::to_string(line.size()) + " characters, not " +
			    std::to_string(width));

		for (std::int32_t c = 0; c < n; ++c) {
			const std::int32_t value = field_value(
			    line.substr(static_cast<std::size_t>(4 * c), 4));
			if (value < 1 || value > n * n)
				finding(where(r, c) +
				    " is not a number from 1 to " +
				    std::to_string(n * n) +
				    " in a three-wide field and a space");
			if (seen[static_cast<std::size_t>(value)])
				finding(where(r, c) + " repeats " +
				    std::to_string(value));
			seen[static_cast<std::size_t>(value)] = true;
			if (value != tested.value(r, c, n))
				finding(where(r, c) + " holds " +
				    std::to_string(value) +
				    ", the order puts " +
				    std::to_string(tested.value(r, c, n)) +
				    " there");
		}
	}
	return n;
}

void check_run(const std::string_view input, const int status,
    const std::string_view out, const std::string_view err)
{
	if (status != EXIT_SUCCESS && status != EXIT_FAILURE)
		finding("exit status " + std::to_string(status));
	if (status == EXIT_SUCCESS && !err.empty())
		finding("status 0 with a diagnostic");
	if (status == EXIT_FAILURE && err.empty())
		finding("status 1 without a diagnostic");
	if (status == EXIT_FAILURE && !out.empty())
		finding("status 1 with output");

	const std::int32_t printed = out.empty() ? 0 : check_square(out);
	const std::int32_t asked = asked_size(input);

	if (asked > grid_side) {
		if (err != too_large_line(asked))
			finding("size " + std::to_string(asked) +
			    " is not reported as too large: \"" +
			    std::string(err) + "\"");
	} else if (!err.empty()) {
		finding("size " + std::to_string(asked) +
		    " draws a diagnostic: \"" + std::string(err) + "\"");
	}
	const std::int32_t square = asked > grid_side ? 0 : std::max(asked, 0);
	if (printed != square)
		finding("size " + std::to_string(asked) +
		    " printed a square of " + std::to_string(printed) +
		    ", not of " + std::to_string(square));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t *data, std::size_t size)
{
	const std::string input(reinterpret_cast<const char *>(data), size);
	std::istringstream in(input);
	std::ostringstream out;
	std::ostringstream err;

	// A string stream meets no error from the system, only its end.
	const int status = run_program(
	    tested.name, tested.fill, in, [] { return false; }, out, err);

	check_run(input, status, out.str(), err.str());
	return 0;
}
