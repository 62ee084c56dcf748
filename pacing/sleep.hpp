// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef PACING_SLEEP_HPP
#define PACING_SLEEP_HPP

#include <cstdint>

// The millisecond sleep the pacing is written against, as the Windows
// console offers it: suspends the calling thread for the given count of
// milliseconds. On Windows the count 0xFFFFFFFF means a wait without end, so
// callers keep below it.
//
// It lives in a translation unit of its own so that tests can link a
// recording stand-in instead of sleeping.
void Sleep(std::uint32_t milliseconds);

#endif
