#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the ELF headers of each program for the hardening that the build
# asks for and the target supports, named in CHECKS, a comma-separated list
# of:
#
#   pie             position-independent (type DYN), so that it loads at a
#                   random address
#   relro           a GNU_RELRO segment, made read-only once the
#                   relocations are done
#   bindnow         every symbol bound at start (BIND_NOW), so that the
#                   whole GOT lies in that segment
#   noexecstack     a stack that cannot be executed
#   stackprotector  the programs' own code calls the stack protector's
#                   __stack_chk_fail; in a static program the C library
#                   brings its own, so OBJECT, an object file of theirs
#                   that has an array on the stack, is checked for it
#
#   elf_hardening.sh READELF CHECKS OBJECT PROGRAM...
set -eu

name=elf_hardening.sh
# readelf has no form of its output meant for programs to read, only the
# tables that it prints for people; they are matched as it prints them in
# the C locale, by what each line begins or ends with rather than by the
# place of a column.
LC_ALL=C
export LC_ALL
if [ $# -lt 4 ]; then
	echo "usage: $name READELF CHECKS OBJECT PROGRAM..." >&2
	exit 2
fi
readelf=$1
checks=$2
object=$3
shift 3
failed=0

# Each check named once, and known: a misspelt one would check nothing.
for check in $(printf '%s\n' "$checks" | tr ',' ' '); do
	case $check in
	pie | relro | bindnow | noexecstack | stackprotector) ;;
	*)
		echo "$name: no check named \"$check\"" >&2
		exit 2
		;;
	esac
done
[ -n "$(printf '%s\n' "$checks" | tr -d ', ')" ] || {
	echo "$name: no check asked for" >&2
	exit 2
}

# Passes when the check $1 is asked for.
asked()
{
	case ",$checks," in
	*",$1,"*) return 0 ;;
	*) return 1 ;;
	esac
}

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

# 32-bit x86 and 32-bit POWER call a local alias from position-independent
# code.
if asked stackprotector; then
	expect "$object" -s ' __stack_chk_fail(_local)?$' \
	    "does not call __stack_chk_fail: no stack protector"
fi

for program in "$@"; do
	if asked pie; then
		expect "$program" -h '^ *Type: +DYN ' \
		    "is not position-independent (ELF type DYN)"
	fi
	if asked relro; then
		expect "$program" -l '^ *GNU_RELRO ' "has no GNU_RELRO segment"
	fi
	if asked bindnow; then
		expect "$program" -d \
		    '\((FLAGS)\).*BIND_NOW|\((FLAGS_1)\).* NOW' \
		    "does not bind its symbols at start (BIND_NOW)"
	fi
	# readelf prints a segment's type, then its offset, addresses and
	# sizes, each a hexadecimal number with 0x before it, then its flags,
	# letters of R, W and E, and last its alignment. How many numbers come
	# before the flags is left open. The stack's flags are RW, or RWE when
	# it is executable.
	if asked noexecstack; then
		expect "$program" -l '^ *GNU_STACK( +0x[0-9a-f]+)+ +RW +[^ ]+$' \
		    "has an executable stack, or no GNU_STACK segment"
	fi
done
exit "$failed"
