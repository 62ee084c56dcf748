// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "pacing/say.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

#include "pacing/sleep.hpp"

// grid-right-left carries both routines although nothing in it calls them.
// A linker that drops unused sections would leave them out; the attributes
// keep them, the retain flag being a section flag of ELF alone.
#ifdef __ELF__
#define PACING_KEEP [[gnu::used, gnu::retain]]
#else
#define PACING_KEEP [[gnu::used]]
#endif

namespace {

// The Windows sleep reads this count as a wait without end.
constexpr std::uint32_t endless_wait = 0xFFFFFFFF;

constexpr double milliseconds_per_second = 1000;

// A pause in whole milliseconds, truncated toward zero. A negative or
// not-a-number length is no pause; one too long for the sleep, infinity
// included, is cut to the longest pause that still ends.
std::uint32_t pause_length(const double milliseconds)
{
	if (!(milliseconds > 0))
		return 0;
	if (milliseconds >= endless_wait)
		return endless_wait - 1;
	return static_cast<std::uint32_t>(milliseconds);
}

// The value rounded to double precision. The x87 unit of 32-bit x86 keeps
// results in 80 bits, where 1000 * 0.009 stays just below 9 and the pause
// would come out a millisecond short; a store to memory rounds it, as every
// other processor computes it.
double in_double(const double value)
{
	const volatile double rounded = value;
	return rounded;
}

// What was written before the pause is shown before it, on a terminal and
// through a pipe alike.
void pause(const std::uint32_t milliseconds)
{
	std::cout.flush();
	Sleep(milliseconds);
}

void end_line(const bool newline)
{
	if (newline)
		std::cout << '\n';
}

} // namespace

PACING_KEEP void say(
    const std::string text, const double seconds, const bool newline)
{
	std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
	pause(pause_length(in_double(milliseconds_per_second * seconds)));
	end_line(newline);
}

PACING_KEEP void ysay(
    const std::string text, const double seconds, const bool newline)
{
	const std::size_t length = text.size();

	if (length > 0) {
		// Every pause of the call has the same length.
		const std::uint32_t each = pause_length(
		    in_double(in_double(seconds * milliseconds_per_second) /
		        static_cast<double>(length)));
		for (std::size_t i = 0; i < length; ++i) {
			std::cout.put(text[i]);
			pause(each);
		}
	}
	end_line(newline);
}
