// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

// Times the real sleep under the paced output: how far past the asked
// length a pause ends, and how long a whole ysay takes against its budget.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pacing/say.hpp"
#include "pacing/sleep.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

double elapsed_ms(const clock_type::time_point start)
{
	return std::chrono::duration<double, std::milli>(
	    clock_type::now() - start)
	    .count();
}

double median(std::vector<double> values)
{
	const auto middle =
	    values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
	std::nth_element(values.begin(), middle, values.end());
	return *middle;
}

// One pause an iteration; the counters give the overshoot of the median
// and of the worst pause, in milliseconds.
void pause_overshoot(benchmark::State &state)
{
	const auto asked = static_cast<std::uint32_t>(state.range(0));
	std::vector<double> overshoot;

	for (auto _ : state) {
		const auto start = clock_type::now();
		Sleep(asked);
		const double took = elapsed_ms(start);
		state.SetIterationTime(took / 1000);
		overshoot.push_back(took - asked);
	}
	state.counters["median_overshoot_ms"] = median(overshoot);
	state.counters["max_overshoot_ms"] =
	    *std::max_element(overshoot.begin(), overshoot.end());
}
BENCHMARK(pause_overshoot)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A ysay of 100 bytes over one second asks for 100 pauses of 10 ms. The
// text goes to a string, not the terminal.
void ysay_one_second(benchmark::State &state)
{
	const std::string text(100, 'x');
	std::ostringstream sink;
	std::streambuf *const saved = std::cout.rdbuf(sink.rdbuf());
	std::vector<double> overshoot;

	for (auto _ : state) {
		const auto start = clock_type::now();
		ysay(text, 1.0, false);
		const double took = elapsed_ms(start);
		state.SetIterationTime(took / 1000);
		overshoot.push_back(took - 1000);
		sink.str("");
	}
	std::cout.rdbuf(saved);
	state.counters["overshoot_ms"] = median(overshoot);
	state.counters["overshoot_per_pause_ms"] = median(overshoot) / 100;
}
BENCHMARK(ysay_one_second)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
