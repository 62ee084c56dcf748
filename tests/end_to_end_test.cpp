// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "messages.hpp"
#include "run_process.hpp"
#include "squares.hpp"

namespace {

// Runs each built program as a process of its own and compares its standard output, standard error
// and exit status with a row of a table. The test pairs every program with every row. A row gives
// only the size of the square and the tail of the diagnostic; the program's closed form and name
// complete them, so one table serves both programs. Rows whose input or output is reported as
// unavailable are skipped before a process starts.
struct program {
	const char *name;
	const char *path;
	closed_form value;
};

const program programs[] = {
	{ "grid-right-left", GRID_RIGHT_LEFT_PATH, right_left_value },
	{ "grid-bottom-up", GRID_BOTTOM_UP_PATH, bottom_up_value },
};

// Standard output and standard error are text streams, so a line ends as
// the platform's text mode ends it.
#ifdef _WIN32
constexpr const char *line_end = "\r\n";
#else
constexpr const char *line_end = "\n";
#endif

// A failed read or write, with the system's words for its cause.
std::string stream_error(const std::string_view what, const char *cause)
{
	return std::string(what) + ": " + cause;
}

struct io_case {
	const char *name;
	std::string_view input;
	std::int32_t square; // the size of the square expected, 0 for none
	int status;
	std::string diagnostic; // what follows "program: " on stderr
	// The defaults let ordinary rows stop at the diagnostic. Initializers go by position, so a row
	// that changes only source still has to spell out target.
	output_to target = output_to::capture;
	input_from source = input_from::file;
};

// Numbers out of range saturate rather than fail: 99999999999999999999 is reported as size
// 2147483647, while its negative counterpart ends at the minimum and prints nothing. Size 0 writes
// no byte, so a closed standard output goes unnoticed and the status stays 0.
const io_case io_cases[] = {
	{ "size_3", "3\n", 3, 0, "" },
	{ "size_1", "1", 1, 0, "" },
	{ "size_10", "10\n", 10, 0, "" },
	{ "white_space_before", " \t\r\n\v\f\n  3\n", 3, 0, "" },
	{ "text_after", "3abc\n", 3, 0, "" },
	{ "second_number_ignored", "2 5\n", 2, 0, "" },
	{ "plus_sign", "+2\n", 2, 0, "" },
	{ "leading_zero_is_decimal", "010\n", 10, 0, "" },
	{ "hex_prefix_stops_at_x", "0x10\n", 0, 0, "" },
	{ "decimal_point_ends_number", "3.7\n", 3, 0, "" },
	{ "letters", "abc\n", 0, 0, "" },
	{ "sign_without_digit", "+ 3\n", 0, 0, "" },
	{ "empty_input", "", 0, 0, "" },
	{ "only_white_space", " \n\n\t", 0, 0, "" },
	{ "zero", "0\n", 0, 0, "" },
	{ "negative", "-5\n", 0, 0, "" },
	{ "int32_min", "-2147483648\n", 0, 0, "" },
	{ "below_int32_min", "-99999999999999999999\n", 0, 0, "" },
	{ "size_11", "11\n", 0, 1, too_large_message(11) },
	{ "int32_max", "2147483647\n", 0, 1, too_large_message(2147483647) },
	{ "beyond_int32_max", "99999999999999999999\n", 0, 1,
	    too_large_message(2147483647) },
	{ "full_device", "3\n", 0, 1,
	    stream_error(write_error_message, "No space left on device"),
	    output_to::full_device },
	{ "closed_stdout", "3\n", 0, 1,
	    stream_error(write_error_message, "Bad file descriptor"),
	    output_to::closed },
	{ "closed_stdout_nothing_to_write", "0\n", 0, 0, "",
	    output_to::closed },
	{ "stdin_is_the_null_device", "", 0, 0, "", output_to::capture,
	    input_from::null_device },
	{ "stdin_is_a_directory", "", 0, 1,
	    stream_error(read_error_message, "Is a directory"),
	    output_to::capture, input_from::directory },
	{ "closed_stdin", "", 0, 1,
	    stream_error(read_error_message, "Bad file descriptor"),
	    output_to::capture, input_from::closed },
};

// Names the case, not its bytes, in test names and failure messages.
void PrintTo(const program &p, std::ostream *os)
{
	*os << p.name;
}
void PrintTo(const io_case &c, std::ostream *os)
{
	*os << c.name;
}

class programs_run
    : public testing::TestWithParam<std::tuple<program, io_case>> { };

TEST_P(programs_run, stdout_stderr_and_status)
{
	const auto [p, c] = GetParam();
	// GTEST_SKIP returns from the test body, so both checks have to come before the process is
	// run.
	if (const std::string_view why = unavailable_input(c.source);
	    !why.empty())
		GTEST_SKIP() << why;
	if (const std::string_view why = unavailable_output(c.target);
	    !why.empty())
		GTEST_SKIP() << why;

	const process_result got =
	    run_process(p.path, c.source, c.input, c.target);

	EXPECT_EQ(got.out, expected_square(p.value, c.square, line_end));
	// An empty diagnostic means that standard error must be empty too, without even the program's
	// name or a line end.
	EXPECT_EQ(got.err,
	    c.diagnostic.empty() ? std::string()
	                         : std::string(p.name) + ": " +
	            std::string(c.diagnostic) + line_end);
	EXPECT_EQ(got.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(cases, programs_run,
    testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(io_cases)),
    [](const auto &tested) {
	    std::string name = std::string(std::get<0>(tested.param).name) +
	        "_" + std::get<1>(tested.param).name;
	    // GoogleTest accepts only letters, digits and underscores in these names, so
	    // grid-right-left with size_3 becomes grid_right_left_size_3.
	    for (char &ch : name)
		    if (ch == '-')
			    ch = '_';
	    return name;
    });

} // namespace
