// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "fake_sleep.hpp"

#include <cstdint>
#include <vector>

#include "captured_stdout.hpp"
#include "pacing/sleep.hpp"

// Keeps each requested pause with the text flushed by then, so that a test can tell whether output
// came before it.
std::vector<recorded_pause> recorded_pauses;

void Sleep(const std::uint32_t milliseconds)
{
	recorded_pauses.push_back({ milliseconds, shown_on_stdout() });
}
