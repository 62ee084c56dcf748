#ifndef TESTS_FAKE_SLEEP_HPP
#define TESTS_FAKE_SLEEP_HPP

#include <array>
#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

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

// One call of the sleep, as the stand-in for it saw it.
struct recorded_pause {
	std::uint32_t milliseconds;
	std::string shown; // what had been shown on standard output by then
};

// Every pause since the last clear; the stand-in sleep returns at once.
extern std::vector<recorded_pause> recorded_pauses;

#endif
