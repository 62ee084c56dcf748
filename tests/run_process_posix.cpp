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
	switch (source) {
	case input_from::file:
		check(posix_spawn_file_actions_addopen(
		          &actions, STDIN_FILENO, in.path.c_str(), O_RDONLY, 0),
		    "stdin");
		break;
	case input_from::null_device:
		check(posix_spawn_file_actions_addopen(
		          &actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
		    "stdin");
		break;
	case input_from::directory:
		check(posix_spawn_file_actions_addopen(
		          &actions, STDIN_FILENO, "/", O_RDONLY, 0),
		    "stdin");
		break;
	case input_from::closed:
		check(posix_spawn_file_actions_addclose(&actions, STDIN_FILENO),
		    "stdin");
		break;
	}
	switch (target) {
	case output_to::capture:
		check(posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
		          out.path.c_str(), O_WRONLY | O_TRUNC, 0),
		    "stdout");
		break;
	case output_to::full_device:
		check(posix_spawn_file_actions_addopen(
		          &actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0),
		    "stdout");
		break;
	case output_to::closed:
		check(
		    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO),
		    "stdout");
		break;
	}
	check(posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
	          err.path.c_str(), O_WRONLY | O_TRUNC, 0),
	    "stderr");

	std::string name = program;
	std::string launcher_name = launcher != nullptr ? launcher : "";
	char *direct_argv[] = { name.data(), nullptr };
	char *launched_argv[] = { launcher_name.data(), name.data(), nullptr };
	char **const argv = launcher != nullptr ? launched_argv : direct_argv;
	pid_t pid = 0;
	const int spawned = posix_spawn(
	    &pid, argv[0], &actions, nullptr, argv, environ);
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
