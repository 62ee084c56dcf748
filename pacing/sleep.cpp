// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "pacing/sleep.hpp"

#include <chrono>
#include <cstdint>
#include <thread>

void Sleep(const std::uint32_t milliseconds)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
