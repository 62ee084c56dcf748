// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "captured_stdout.hpp"

#include <iostream>
#include <string>

namespace {

// Takes the place of the buffer behind std::cout and moves bytes from its put area to shown at
// each flush, while capture lets free functions reach the living object.
const captured_stdout *capture = nullptr;

} // namespace

captured_stdout::captured_stdout()
    : saved(std::cout.rdbuf(this))
{
	setp(buffer.data(), buffer.data() + buffer.size());
	capture = this;
}

captured_stdout::~captured_stdout()
{
	std::cout.rdbuf(saved);
	capture = nullptr;
}

std::string captured_stdout::written() const
{
	return shown + std::string(pbase(), pptr());
}

int captured_stdout::sync()
{
	shown.append(pbase(), pptr());
	setp(buffer.data(), buffer.data() + buffer.size());
	return 0;
}

captured_stdout::int_type captured_stdout::overflow(const int_type ch)
{
	// Emptying the put area first makes room for ch; an end-of-file ch asks for the flush alone.
	sync();
	if (!traits_type::eq_int_type(ch, traits_type::eof()))
		sputc(traits_type::to_char_type(ch));
	return traits_type::not_eof(ch);
}

std::string shown_on_stdout()
{
	return capture != nullptr ? capture->shown : std::string();
}
