# Fails unless every DLL that a Windows program imports ships with Windows
# itself: the C++, GCC and thread runtimes must be linked into the .exe.
#
#   cmake -D objdump=<objdump> -D program=<file.exe> -P check_imports.cmake

execute_process(
    COMMAND "${objdump}" -p "${program}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} cannot read ${program}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "${program} lists no imported DLL at all")
endif()

# The Windows API and the C runtime that MinGW-w64 links against, the old
# msvcrt.dll or the Universal CRT.
set(system_dll "^(kernel32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\\.dll$")

set(names "")
set(foreign "")
foreach(line IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${line}")
    list(APPEND names "${dll}")
    string(TOLOWER "${dll}" dll_lower)
    if(NOT dll_lower MATCHES "${system_dll}")
        list(APPEND foreign "${dll}")
    endif()
endforeach()

if(foreign)
    list(JOIN foreign ", " foreign)
    message(FATAL_ERROR "${program} needs DLLs that Windows lacks: ${foreign}")
endif()
list(JOIN names ", " names)
message(STATUS "${program} imports only ${names}")
