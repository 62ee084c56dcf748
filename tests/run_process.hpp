// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_RUN_PROCESS_HPP
#define TESTS_RUN_PROCESS_HPP

#include <string>
#include <string_view>

// Where a program under test writes its standard output.
enum class output_to {
	capture, // a file that is read back afterwards
	full_device, // a device on which every write fails for want of space
	closed, // no standard output at all
};

// Where a program under test reads its standard input from.
enum class input_from {
	file, // a file that holds the given bytes
	null_device, // the device that is always at its end
	directory, // a folder, which cannot be read as a file
	closed, // no standard input at all
};

struct process_result {
	int status = -1;
	std::string out;
	std::string err;
};

// Why this platform cannot give a program the input that source names, or
// the output that target names, or nothing when it can.
std::string_view unavailable_input(input_from source);
std::string_view unavailable_output(output_to target);

// Runs a program with its standard input from source (the given bytes, for
// a file), its standard output to target, and its standard error captured.
// Files, not pipes, carry the streams, so a helper process that inherits
// them cannot keep the run from ending.
process_result run_process(const std::string &program, input_from source,
    std::string_view input, output_to target);

#endif
