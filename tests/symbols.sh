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

symbols=$("$nm" -C "$program") || {
	echo "$name: $nm failed on $program" >&2
	exit 1
}

# Passes when the program defines a function whose demangled name, right
# after the symbol's type, matches the extended regular expression $1, so
# that ysay is no say.
defines()
{
	printf '%s\n' "$symbols" | grep -Eq "(^| )[Tt] $1"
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
