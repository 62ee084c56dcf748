#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the ELF headers of each program for the hardening that the release
# build asks for: position-independent (type DYN), so that it loads at a
# random address; a GNU_RELRO segment, made read-only once the relocations
# are done; every symbol bound at start (BIND_NOW), so that the whole GOT
# lies in that segment; and a stack that cannot be executed. In a static
# program the C library brings its own stack protector, so the programs' own
# code is checked for it in OBJECT, an object file of theirs that has an
# array on the stack.
#
#   elf_hardening.sh READELF OBJECT PROGRAM...
set -eu

name=elf_hardening.sh
readelf=$1
object=$2
shift 2
failed=0

# Fails the program in $1 unless the part of its headers that readelf shows
# with the option $2 has a line that matches the extended regular
# expression $3; $4 says what is then wrong.
expect()
{
	headers=$("$readelf" -W "$2" "$1") || {
		echo "$name: $readelf $2 cannot read $1" >&2
		failed=1
		return 0
	}
	if ! printf '%s\n' "$headers" | grep -Eq "$3"; then
		echo "$name: $1 $4" >&2
		failed=1
	fi
}

# 32-bit x86 calls a local alias from position-independent code.
expect "$object" -s ' __stack_chk_fail(_local)?$' \
    "does not call __stack_chk_fail: no stack protector"

for program in "$@"; do
	expect "$program" -h '^ *Type: +DYN ' \
	    "is not position-independent (ELF type DYN)"
	expect "$program" -l '^ *GNU_RELRO ' "has no GNU_RELRO segment"
	expect "$program" -d '\((FLAGS)\).*BIND_NOW|\((FLAGS_1)\).* NOW' \
	    "does not bind its symbols at start (BIND_NOW)"
	# The segment's flags are RW, or RWE for an executable stack.
	expect "$program" -l '^ *GNU_STACK( +0x[0-9a-f]+){5} +RW +0x' \
	    "has an executable stack, or no GNU_STACK segment"
done
exit "$failed"
