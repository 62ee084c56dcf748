// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "grid-right-left/fill_right_left.hpp"
#include "grid/program.hpp"
#include "messages.hpp"
#include "squares.hpp"

namespace {

// An input that yields its bytes and then ends, or fails as a device does
// when given an error: the read sets errno, and the stream sees only an end
// of input. Like C's stdin, it remembers the error for the read check.
class test_input : public std::streambuf {
public:
	test_input(std::string_view bytes, int error)
	    : text(bytes)
	    , cause(error)
	{
		setg(text.data(), text.data(), text.data() + text.size());
	}

	bool failed = false;

protected:
	int_type underflow() override
	{
		if (cause != 0) {
			failed = true;
			errno = cause;
		}
		return traits_type::eof();
	}

private:
	std::string text;
	int cause;
};

// The input of the run under way, for the read check, which takes no
// arguments as the check of stdin needs none.
test_input *current_input = nullptr;

bool current_input_failed()
{
	return current_input->failed;
}

struct run_result {
	int status;
	std::string out;
	std::string err;
};

run_result run_on(test_input &input)
{
	current_input = &input;
	std::istream in(&input);
	std::ostringstream out;
	std::ostringstream err;
	const int status = run_program("grid-right-left", fill_right_left, in,
	    current_input_failed, out, err);
	current_input = nullptr;
	return { status, out.str(), err.str() };
}

std::string read_error(int cause)
{
	return "grid-right-left: " + std::string(read_error_message) + ": " +
	    std::strerror(cause) + "\n";
}

struct read_error_case {
	const char *name;
	std::string_view before; // what arrives before the read fails
	int cause;
};

// Wherever the read stops, an error of the system is reported and nothing
// is printed: the input did not arrive whole.
constexpr read_error_case read_error_cases[] = {
	{ "before_any_byte", "", EIO },
	{ "within_white_space", " \n\t", EISDIR },
	{ "after_a_whole_number", "3", EIO },
	{ "after_a_number_too_large", "11", EBADF },
	{ "after_a_sign", "-", EIO },
};

void PrintTo(const read_error_case &c, std::ostream *os)
{
	*os << c.name;
}

class run_program_read_error : public testing::TestWithParam<read_error_case> {
};

TEST_P(run_program_read_error, is_reported_with_its_cause)
{
	const read_error_case &c = GetParam();
	test_input input(c.before, c.cause);

	const run_result got = run_on(input);

	EXPECT_EQ(got.status, 1);
	EXPECT_EQ(got.out, "");
	EXPECT_EQ(got.err, read_error(c.cause));
}

INSTANTIATE_TEST_SUITE_P(cases, run_program_read_error,
    testing::ValuesIn(read_error_cases),
    [](const auto &tested) { return std::string(tested.param.name); });

struct end_of_input_case {
	const char *name;
	std::string_view before; // what arrives before the input ends
	int status;
	std::int32_t square; // the size of the square expected, 0 for none
	std::string err;
};

// The same inputs ending without an error are read as they stand, so the
// failures above come from the error alone.
const end_of_input_case end_of_input_cases[] = {
	{ "no_byte", "", 0, 0, "" },
	{ "white_space", " \n\t", 0, 0, "" },
	{ "whole_number", "3", 0, 3, "" },
	{ "number_too_large", "11", 1, 0,
	    "grid-right-left: " + too_large_message(11) + "\n" },
	{ "sign", "-", 0, 0, "" },
};

void PrintTo(const end_of_input_case &c, std::ostream *os)
{
	*os << c.name;
}

class run_program_end_of_input
    : public testing::TestWithParam<end_of_input_case> { };

TEST_P(run_program_end_of_input, is_no_read_error)
{
	const end_of_input_case &c = GetParam();
	test_input input(c.before, 0);

	const run_result got = run_on(input);

	EXPECT_EQ(got.status, c.status);
	EXPECT_EQ(got.out, expected_square(right_left_value, c.square));
	EXPECT_EQ(got.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(cases, run_program_end_of_input,
    testing::ValuesIn(end_of_input_cases),
    [](const auto &tested) { return std::string(tested.param.name); });

// A stream buffer that throws leaves the stream bad, which is a failed read
// whatever the check says.
class throwing_input : public std::streambuf {
protected:
	int_type underflow() override { throw std::ios_base::failure("lost"); }
};

TEST(run_program, bad_stream_is_a_read_error)
{
	throwing_input input;
	std::istream in(&input);
	std::ostringstream out;
	std::ostringstream err;

	const int status = run_program(
	    "grid-right-left", fill_right_left, in, [] { return false; }, out,
	    err);

	// Nothing set errno, so the diagnostic names no cause.
	EXPECT_EQ(status, 1);
	EXPECT_EQ(out.str(), "");
	EXPECT_EQ(err.str(),
	    "grid-right-left: " + std::string(read_error_message) + "\n");
}

} // namespace
