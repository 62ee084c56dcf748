// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_FAKE_SLEEP_HPP
#define TESTS_FAKE_SLEEP_HPP

#include <cstdint>
#include <string>
#include <vector>

// One call of the sleep, as the stand-in for it saw it.
struct recorded_pause {
	std::uint32_t milliseconds;
	std::string shown; // what had been shown on standard output by then
};

// Every pause since the last clear; the stand-in sleep returns at once.
extern std::vector<recorded_pause> recorded_pauses;

#endif
