// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to one program's whole run as its standard input and
// checks what the run writes and returns. The program is chosen when this
// file is compiled: FUZZ_RIGHT_LEFT or FUZZ_BOTTOM_UP.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "grid/program.hpp"
#include "tests/messages.hpp"
#include "tests/squares.hpp"

#ifdef FUZZ_RIGHT_LEFT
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

#ifdef FUZZ_RIGHT_LEFT
constexpr program tested = { "grid-right-left", fill_right_left,
	right_left_value };
#else
constexpr program tested = { "grid-bottom-up", fill_bottom_up,
	bottom_up_value };
#endif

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

// What a run writes and returns.
struct run {
	int status;
	std::string out;
	std::string err;
};

// The run that the size calls for: the square for a size from 1 to 10,
// nothing for a size of 0 or below, and one line on standard error for a size
// above 10, as the tests expect it. The bound is written out rather than
// taken from grid_side, so that a change there shows as a finding.
run expected_run(const std::int32_t n)
{
	if (n > 10)
		return { EXIT_FAILURE, "",
			std::string(tested.name) + ": " + too_large_message(n) +
			    "\n" };
	if (n < 1)
		return { EXIT_SUCCESS, "", "" };
	return { EXIT_SUCCESS, expected_square(tested.value, n), "" };
}

// Shows text as C string literals, one a line, so that the spaces at the end
// of a line, a missing line feed and bytes that do not print all stand out.
std::string literal(const std::string_view text)
{
	std::string shown = "\t\"";
	for (std::size_t i = 0; i < text.size(); ++i) {
		const char ch = text[i];
		if (ch == '\n') {
			shown += i + 1 < text.size() ? "\\n\"\n\t\"" : "\\n";
		} else if (ch == '"' || ch == '\\') {
			shown += '\\';
			shown += ch;
		} else if (ch >= ' ' && ch <= '~') {
			shown += ch;
		} else {
			// An octal escape ends after three digits, so a digit
			// that follows cannot run into it.
			char code[8];
			std::snprintf(code, sizeof code, "\\%03o",
			    static_cast<unsigned>(
			        static_cast<unsigned char>(ch)));
			shown += code;
		}
	}
	return shown + "\"\n";
}

// Compares the run with the expected one byte for byte. On a difference it
// reports each part that differs and aborts, which libFuzzer takes for a
// crash: it saves the input and stops.
void check_run(const std::string_view input, const run &got)
{
	const std::int32_t n = asked_size(input);
	const run expected = expected_run(n);

	std::string differences;
	if (got.status != expected.status)
		differences += "exit status: expected " +
		    std::to_string(expected.status) + ", got " +
		    std::to_string(got.status) + "\n";
	if (got.out != expected.out)
		differences += "standard output: expected\n" +
		    literal(expected.out) + "got\n" + literal(got.out);
	if (got.err != expected.err)
		differences += "standard error: expected\n" +
		    literal(expected.err) + "got\n" + literal(got.err);

	if (!differences.empty()) {
		std::fprintf(stderr, "%s: the run for size %d differs:\n%s",
		    tested.name, static_cast<int>(n), differences.c_str());
		std::abort();
	}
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

	check_run(input, { status, out.str(), err.str() });
	return 0;
}
