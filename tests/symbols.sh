#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks which of the paced output routines, say and ysay, a program
# carries: with present it must define both, with absent neither.
#
#   symbols.sh NM PROGRAM present|absent
#
# NM is an nm that reads PROGRAM, which must not be stripped.
set -eu

name=symbols.sh
# nm's listing is read as it prints it in the C locale.
LC_ALL=C
export LC_ALL
if [ $# -ne 3 ]; then
	echo "usage: $name NM PROGRAM present|absent" >&2
	exit 2
fi
nm=$1
program=$2
expect=$3
case $expect in
present | absent) ;;
*)
	echo "$name: expected present or absent, not \"$expect\"" >&2
	exit 2
	;;
esac
failed=0

# The names of the functions that the program defines, demangled, one a
# line. nm's System V format gives each symbol's type and section: a
# function is of type FUNC in an ELF program and Function in a Windows one,
# but under the 64-bit POWER ELFv1 ABI (ppc64) its symbol names its
# descriptor in the data section .opd, which nm's usual format shows as
# data (D), and which a toolchain may type OBJECT.
listing=$("$nm" --defined-only -C -f sysv "$program") || {
	echo "$name: $nm failed on $program" >&2
	exit 1
}
functions=$(printf '%s\n' "$listing" | awk -F '|' '
    function trim(s) { gsub(/^ +| +$/, "", s); return s }
    NF >= 7 {
	type = trim($4); section = trim($7)
	if (type == "FUNC" || type == "Function" ||
	    (type == "OBJECT" && section == ".opd"))
		print trim($1)
    }')

# Passes when the program defines a function whose demangled name matches
# the extended regular expression $1 from its start, so that ysay is no
# say.
defines()
{
	printf '%s\n' "$functions" | grep -Eq "^$1"
}

# A program without its symbols would lack every routine, and absent would
# then pass whatever the program holds.
if ! defines 'main$'; then
	echo "$name: $program lists no main, so its symbols tell nothing" >&2
	exit 1
fi

for routine in say ysay; do
	# Each is a C++ function, its parameters after its name.
	if [ "$expect" = present ] && ! defines "$routine\\("; then
		echo "$name: $program does not carry $routine" >&2
		failed=1
	elif [ "$expect" = absent ] && defines "$routine\\("; then
		echo "$name: $program carries $routine" >&2
		failed=1
	fi
done
exit "$failed"
