// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#ifndef TESTS_CAPTURED_STDOUT_HPP
#define TESTS_CAPTURED_STDOUT_HPP

#include <array>
#include <streambuf>
#include <string>

// Standard output as a buffered stream sees it: bytes written go into a
// buffer and count as shown only once the stream is flushed (or the buffer
// is full). While an object of this class lives, std::cout writes into it.
class captured_stdout : public std::streambuf {
public:
	captured_stdout();
	~captured_stdout() override;
	captured_stdout(const captured_stdout &) = delete;
	captured_stdout &operator=(const captured_stdout &) = delete;

	// Everything written, shown or not.
	std::string written() const;

	std::string shown;

protected:
	int sync() override;
	int_type overflow(int_type ch) override;

private:
	// Larger than any text the tests write, so only a flush shows it.
	std::array<char, 4096> buffer{};
	std::streambuf *saved;
};

// What the capture that lives now has shown, or nothing while none lives.
std::string shown_on_stdout();

#endif
