#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the PE headers of each Windows program, as objdump -p shows them:
# every DLL it imports ships with Windows itself, so the C++, GCC and
# thread runtimes must be linked into the .exe, which then starts without
# MinGW's DLLs beside it; and it keeps the protections that the linker gives
# it by default: a base address chosen at random (DYNAMIC_BASE), from the
# whole 64-bit address space (HIGH_ENTROPY_VA), and data that cannot be
# executed (NX_COMPAT).
#
#   windows_program.sh OBJDUMP PROGRAM...
#
# OBJDUMP is an objdump that reads the programs.
set -eu

name=windows_program.sh
# objdump's messages and labels are translated; they are read as it prints
# them in the C locale.
LC_ALL=C
export LC_ALL
if [ $# -lt 2 ]; then
	echo "usage: $name OBJDUMP PROGRAM..." >&2
	exit 2
fi
objdump=$1
shift
failed=0

# Reports that the program $1 fails the check, for the reason $2.
fault()
{
	echo "$name: $1 $2" >&2
	failed=1
}

# The Windows API and the C runtime that MinGW-w64 links against, the old
# msvcrt.dll or the Universal CRT, as an extended regular expression that
# is matched whatever the case.
system_dll='^(kernel32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'

for program in "$@"; do
	headers=$("$objdump" -p "$program") || {
		echo "$name: $objdump cannot read $program" >&2
		failed=1
		continue
	}

	# objdump has no form of the import table meant for programs to read:
	# it names each DLL in its own wording, "DLL Name:", and nothing else
	# in binutils lists a PE program's imports.
	imports=$(printf '%s\n' "$headers" | sed -n 's/.*DLL Name: //p')
	if [ -z "$imports" ]; then
		fault "$program" "lists no imported DLL at all"
	else
		foreign=$(printf '%s\n' "$imports" | grep -Eiv "$system_dll" |
		    awk '{ printf "%s%s", separator, $0; separator = ", " }')
		[ -z "$foreign" ] ||
		    fault "$program" "needs DLLs that Windows lacks: $foreign"
	fi

	# objdump gives each field of the optional header under its name in
	# the PE format, and its value in hexadecimal; the value's bits are
	# the format's own, where the names that objdump lists under it are
	# its wording.
	characteristics=$(printf '%s\n' "$headers" |
	    awk '$1 == "DllCharacteristics" { print $2; exit }')
	characteristics=${characteristics#0x}
	case $characteristics in
	'' | *[!0-9a-fA-F]*)
		fault "$program" "has no DllCharacteristics in its header"
		continue
		;;
	esac
	for flag in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
		[ $((0x$characteristics & ${flag#*:})) -ne 0 ] ||
		    fault "$program" "lacks ${flag%:*}"
	done
done
exit "$failed"
