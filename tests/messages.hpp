// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_MESSAGES_HPP
#define TESTS_MESSAGES_HPP

#include <cstdint>
#include <string>
#include <string_view>

// The diagnostics that the programs write after their name and ": ", as the
// README's table of messages shows them. The tests and the fuzz targets take
// them from here, written out rather than from the programs' code, so that a
// message changed in a program alone fails them; readme_messages holds the
// README's table to the programs.

// For a size above 10, the size as the program took it.
inline std::string too_large_message(const std::int32_t n)
{
	return "size " + std::to_string(n) +
	    " is too large: the largest square is 10 by 10";
}

// For a failed read or write; ": " and the system's cause follow where the
// system gave one.
constexpr std::string_view read_error_message = "read error";
constexpr std::string_view write_error_message = "write error";

#endif
