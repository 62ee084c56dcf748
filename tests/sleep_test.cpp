// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "pacing/sleep.hpp"

namespace {

class real_sleep : public testing::TestWithParam<std::uint32_t> { };

// A pause may last longer than asked, as the scheduler and an emulator
// decide; that is a matter of speed, which the benchmark measures. It must
// never be shorter. For 0 the bound holds by itself, and the case is that
// the call returns.
TEST_P(real_sleep, lasts_at_least_the_milliseconds_asked)
{
	const std::uint32_t asked = GetParam();

	const auto start = std::chrono::steady_clock::now();
	Sleep(asked);
	const auto lasted = std::chrono::steady_clock::now() - start;

	const auto lasted_us =
	    std::chrono::duration_cast<std::chrono::microseconds>(lasted)
	        .count();
	EXPECT_GE(lasted_us, std::int64_t{ asked } * 1000)
	    << "Sleep(" << asked << ") lasted " << lasted_us << " us";
}

INSTANTIATE_TEST_SUITE_P(pauses, real_sleep, testing::Values(0U, 1U, 20U),
    [](const auto &tested) { return std::to_string(tested.param) + "_ms"; });

} // namespace
