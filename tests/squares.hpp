// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_SQUARES_HPP
#define TESTS_SQUARES_HPP

#include <cstdint>
#include <cstdio>
#include <string>

// The value each fill order puts in cell (r, c) of an n-by-n square, in
// closed form, so that the tests check the loops against arithmetic rather
// than against themselves.
using closed_form = std::int32_t (*)(
    std::int32_t r, std::int32_t c, std::int32_t n);

constexpr std::int32_t right_left_value(
    std::int32_t r, std::int32_t c, std::int32_t n)
{
	return r * n + (n - c);
}

constexpr std::int32_t bottom_up_value(
    std::int32_t r, std::int32_t c, std::int32_t n)
{
	return (n - 1 - r) * n + c + 1;
}

// The square as a program prints it, built with printf-style formatting
// instead of the streams under test.
inline std::string expected_square(
    closed_form value, std::int32_t n, const char *line_end = "\n")
{
	std::string text;
	for (std::int32_t r = 0; r < n; ++r) {
		for (std::int32_t c = 0; c < n; ++c) {
			// Room for any 32-bit value, its sign and the space.
			char field[16];
			std::snprintf(
			    field, sizeof field, "%3d ", value(r, c, n));
			text += field;
		}
		text += line_end;
	}
	return text;
}

#endif
