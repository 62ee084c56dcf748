// SPDX-FileCopyrightText: the grid-programs authors
// SPDX-License-Identifier: MIT

#include "run_process.hpp"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const std::string &what)
{
	throw std::runtime_error(
	    what + " (Windows error " + std::to_string(GetLastError()) + ")");
}

// Closes the handle it owns when it goes out of scope.
struct owned_handle {
	HANDLE value = nullptr;

	explicit owned_handle(HANDLE h)
	    : value(h)
	{
	}
	~owned_handle()
	{
		if (value != nullptr && value != INVALID_HANDLE_VALUE)
			CloseHandle(value);
	}
	owned_handle(const owned_handle &) = delete;
	owned_handle &operator=(const owned_handle &) = delete;
};

std::wstring widen(const std::string &text)
{
	if (text.empty())
		return {};
	const int size = static_cast<int>(text.size());
	const int length = MultiByteToWideChar(
	    CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
	if (length <= 0)
		fail("cannot convert " + text + " to UTF-16");
	std::wstring wide(static_cast<std::size_t>(length), L'\0');
	MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size,
	    wide.data(), length);
	return wide;
}

// The build hands over the programs' paths as the build machine spells
// them. Cross-built and run under Wine, those are Unix paths, which only
// Wine itself can map to a drive; Wine's kernel32 exports the mapping, and
// Windows has no such function and needs none.
std::wstring program_path(const std::string &path)
{
	if (path.empty() || path.front() != '/')
		return widen(path);

	using unix_to_dos = WCHAR *(CDECL *)(const char *);
	const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
	const FARPROC found = kernel32 == nullptr
	    ? nullptr
	    : GetProcAddress(kernel32, "wine_get_dos_file_name");
	if (found == nullptr)
		return widen(path);
	// A plain function pointer type stands between the two, as GCC asks
	// for a cast between unrelated function types.
	const auto to_dos =
	    reinterpret_cast<unix_to_dos>(reinterpret_cast<void (*)()>(found));

	WCHAR *const dos = to_dos(path.c_str());
	if (dos == nullptr)
		fail("Wine cannot map " + path + " to a Windows path");
	std::wstring mapped(dos);
	HeapFree(GetProcessHeap(), 0, dos);
	return mapped;
}

// A file in the temporary folder that is removed with this object.
struct temp_file {
	std::wstring path;

	temp_file()
	{
		wchar_t dir[MAX_PATH + 1];
		const DWORD length = GetTempPathW(MAX_PATH + 1, dir);
		if (length == 0 || length > MAX_PATH)
			fail("cannot find the temporary folder");
		wchar_t name[MAX_PATH];
		if (GetTempFileNameW(dir, L"grd", 0, name) == 0)
			fail("cannot create a temporary file");
		path = name;
	}
	~temp_file() { DeleteFileW(path.c_str()); }
	temp_file(const temp_file &) = delete;
	temp_file &operator=(const temp_file &) = delete;
};

// Opens a file or device as a handle that the program under test inherits.
HANDLE open_for_child(
    const std::wstring &path, const DWORD access, const DWORD disposition)
{
	SECURITY_ATTRIBUTES inheritable{};
	inheritable.nLength = sizeof inheritable;
	inheritable.bInheritHandle = TRUE;
	const HANDLE h = CreateFileW(path.c_str(), access,
	    FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, disposition,
	    FILE_ATTRIBUTE_NORMAL, nullptr);
	if (h == INVALID_HANDLE_VALUE)
		fail("cannot open a file for the program");
	return h;
}

void write_file(const temp_file &file, const std::string_view bytes)
{
	const owned_handle h(CreateFileW(file.path.c_str(), GENERIC_WRITE, 0,
	    nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
	if (h.value == INVALID_HANDLE_VALUE)
		fail("cannot open the input file");
	DWORD written = 0;
	if (!WriteFile(h.value, bytes.data(), static_cast<DWORD>(bytes.size()),
	        &written, nullptr) ||
	    written != bytes.size())
		fail("cannot write the input file");
}

std::string read_file(const temp_file &file)
{
	const owned_handle h(CreateFileW(file.path.c_str(), GENERIC_READ,
	    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
	    FILE_ATTRIBUTE_NORMAL, nullptr));
	if (h.value == INVALID_HANDLE_VALUE)
		fail("cannot open an output file");
	std::string bytes;
	char block[4096];
	DWORD got = 0;
	while (ReadFile(h.value, block, sizeof block, &got, nullptr) && got > 0)
		bytes.append(block, got);
	return bytes;
}

} // namespace

std::string_view unavailable_input(const input_from source)
{
	if (source == input_from::directory)
		return "a Windows process cannot be given a folder as its "
		       "standard input";
	return {};
}

std::string_view unavailable_output(const output_to target)
{
	if (target == output_to::full_device)
		return "Windows has no device on which every write fails for "
		       "want of space, as /dev/full does";
	return {};
}

process_result run_process(const std::string &program, const input_from source,
    std::string_view input, output_to target)
{
	if (!unavailable_input(source).empty())
		throw std::invalid_argument(
		    std::string(unavailable_input(source)));
	if (!unavailable_output(target).empty())
		throw std::invalid_argument(
		    std::string(unavailable_output(target)));

	const temp_file in, out, err;
	write_file(in, input);

	// A closed standard input or output is, on Windows, a process started
	// with none: the C runtime then has no handle behind the descriptor.
	HANDLE stdin_handle = nullptr;
	if (source == input_from::file)
		stdin_handle =
		    open_for_child(in.path, GENERIC_READ, OPEN_EXISTING);
	else if (source == input_from::null_device)
		stdin_handle =
		    open_for_child(L"NUL", GENERIC_READ, OPEN_EXISTING);
	const owned_handle child_in(stdin_handle);
	const owned_handle child_out(target == output_to::capture
	        ? open_for_child(out.path, GENERIC_WRITE, TRUNCATE_EXISTING)
	        : nullptr);
	const owned_handle child_err(
	    open_for_child(err.path, GENERIC_WRITE, TRUNCATE_EXISTING));

	STARTUPINFOW startup{};
	startup.cb = sizeof startup;
	startup.dwFlags = STARTF_USESTDHANDLES;
	startup.hStdInput = child_in.value;
	startup.hStdOutput = child_out.value;
	startup.hStdError = child_err.value;

	const std::wstring path = program_path(program);
	// CreateProcessW may write to the command line, so it gets a copy.
	std::wstring command_line = L"\"" + path + L"\"";
	PROCESS_INFORMATION started{};
	if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr,
	        TRUE, 0, nullptr, nullptr, &startup, &started))
		fail("cannot start " + program);
	const owned_handle process(started.hProcess);
	const owned_handle thread(started.hThread);

	if (WaitForSingleObject(process.value, INFINITE) != WAIT_OBJECT_0)
		fail("cannot wait for " + program);
	DWORD exit_code = 0;
	if (!GetExitCodeProcess(process.value, &exit_code))
		fail("cannot read the exit status of " + program);

	process_result result;
	result.status = static_cast<int>(exit_code);
	result.out = read_file(out);
	result.err = read_file(err);
	return result;
}
