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

	imports=$(printf '%s\n' "$headers" | sed -n 's/.*DLL Name: //p')
	if [ -z "$imports" ]; then
		fault "$program" "lists no imported DLL at all"
	else
		foreign=$(printf '%s\n' "$imports" | grep -Eiv "$system_dll" |
		    awk '{ printf "%s%s", separator, $0; separator = ", " }')
		[ -z "$foreign" ] ||
		    fault "$program" "needs DLLs that Windows lacks: $foreign"
	fi

	# The flags stand each on a line of its own, indented with tabs, right
	# under the line that gives their sum.
	if ! printf '%s\n' "$headers" | grep -q '^DllCharacteristics'; then
		fault "$program" "has no DllCharacteristics in its header"
		continue
	fi
	flags=$(printf '%s\n' "$headers" | awk '
		listing && /^\t+[A-Z_]+$/ { sub(/^\t+/, ""); print; next }
		listing { exit }
		/^DllCharacteristics/ { listing = 1 }')
	for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
		printf '%s\n' "$flags" | grep -qx "$flag" ||
		    fault "$program" "lacks $flag"
	done
done
exit "$failed"
