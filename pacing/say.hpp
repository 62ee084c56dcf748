// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef PACING_SAY_HPP
#define PACING_SAY_HPP

#include <string>

// Writes text to standard output, then pauses for the given seconds; then,
// if newline is set, ends the line.
void say(std::string text, double seconds, bool newline);

// Writes text to standard output one byte at a time, pausing after each byte
// (the last one too) for an equal share of the given seconds; then, if
// newline is set, ends the line.
void ysay(std::string text, double seconds, bool newline);

#endif
