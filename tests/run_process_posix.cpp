// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "run_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

extern char **environ;

namespace {

// A file in the temporary folder that is removed with this object.
struct temp_file {
	std::string path;

	temp_file()
	{
		const char *dir = std::getenv("TMPDIR");
		std::string pattern =
		    std::string(dir != nullptr ? dir : "/tmp") +
		    "/grid-test-XXXXXX";
		const int fd = mkstemp(pattern.data());
		if (fd < 0)
			throw std::runtime_error(
			    "cannot create a temporary file");
		close(fd);
		path = pattern;
	}
	~temp_file() { std::remove(path.c_str()); }
	temp_file(const temp_file &) = delete;
	temp_file &operator=(const temp_file &) = delete;
};

std::string slurp(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	return { std::istreambuf_iterator<char>(in),
		std::istreambuf_iterator<char>() };
}

void check(int error, const char *what)
{
	if (error != 0)
		throw std::runtime_error(what);
}

// Opens path as the program's descriptor fd, or closes fd if path is null.
void redirect(posix_spawn_file_actions_t &actions, const int fd,
    const char *path, const int flags, const char *what)
{
	check(path == nullptr ? posix_spawn_file_actions_addclose(&actions, fd)
	                      : posix_spawn_file_actions_addopen(
	                            &actions, fd, path, flags, 0),
	    what);
}

// What standard input is opened on, or null when it is closed.
const char *input_path(const input_from source, const temp_file &in)
{
	switch (source) {
	case input_from::file:
		return in.path.c_str();
	case input_from::null_device:
		return "/dev/null";
	case input_from::directory:
		return "/";
	case input_from::closed:
		break;
	}
	return nullptr;
}

// What standard output is opened on, or null when it is closed.
const char *output_path(const output_to target, const temp_file &out)
{
	switch (target) {
	case output_to::capture:
		return out.path.c_str();
	case output_to::full_device:
		return "/dev/full";
	case output_to::closed:
		break;
	}
	return nullptr;
}

// A program built for another processor starts through the build's
// launcher for its emulator, which takes the program as its first argument.
#ifdef GRID_RUN_ON_TARGET
const char *const launcher = GRID_RUN_ON_TARGET;
#else
const char *const launcher = nullptr;
#endif

} // namespace

std::string_view unavailable_input(input_from)
{
	return {};
}

std::string_view unavailable_output(output_to)
{
	return {};
}

process_result run_process(const std::string &program, const input_from source,
    std::string_view input, output_to target)
{
	const temp_file in, out, err;
	std::ofstream(in.path, std::ios::binary)
	    .write(input.data(), static_cast<std::streamsize>(input.size()));

	posix_spawn_file_actions_t actions;
	check(posix_spawn_file_actions_init(&actions), "spawn actions");
	redirect(
	    actions, STDIN_FILENO, input_path(source, in), O_RDONLY, "stdin");
	redirect(actions, STDOUT_FILENO, output_path(target, out),
	    O_WRONLY | O_TRUNC, "stdout");
	check(posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
	          err.path.c_str(), O_WRONLY | O_TRUNC, 0),
	    "stderr");

	std::string name = program;
	std::string launcher_name = launcher != nullptr ? launcher : "";
	char *direct_argv[] = { name.data(), nullptr };
	char *launched_argv[] = { launcher_name.data(), name.data(), nullptr };
	char **const argv = launcher != nullptr ? launched_argv : direct_argv;
	pid_t pid = 0;
	const int spawned =
	    posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
	posix_spawn_file_actions_destroy(&actions);
	check(spawned, "cannot start the program");

	int wait_status = 0;
	if (waitpid(pid, &wait_status, 0) != pid)
		throw std::runtime_error("cannot wait for the program");

	process_result result;
	result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
	                                       : 128 + WTERMSIG(wait_status);
	result.out = slurp(out.path);
	result.err = slurp(err.path);
	return result;
}
