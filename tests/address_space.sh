#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks that reading the size takes a bounded amount of memory: each
# program, given 100 MB of zeros and then 7 under an address-space limit of
# half that, prints what it prints for 7 alone, with nothing on standard
# error and status 0. A program that kept the digits that it reads would
# run out of memory well before the end of the zeros.
#
#   address_space.sh PROGRAM...
#
# PROGRAM is a built program that runs here, natively: an emulator reserves
# more address space than the limit leaves.
set -eu

name=address_space.sh
if [ $# -eq 0 ]; then
	echo "usage: $name PROGRAM..." >&2
	exit 2
fi

# In kibibytes, as ulimit takes it. POSIX leaves ulimit -v out; dash and
# bash, among others, have it.
limit=50000
# shellcheck disable=SC3045 # tried here first
if ! (ulimit -v "$limit") 2>/dev/null; then
	echo "$name: this shell cannot limit the address space (ulimit -v)" >&2
	exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for program in "$@"; do
	printf '7\n' | "$program" >"$scratch/expected"
	# The square for 7 has seven lines; without them the comparison
	# below would show nothing.
	if [ "$(wc -l <"$scratch/expected")" -ne 7 ]; then
		echo "$name: $program prints no square for 7" >&2
		failed=1
		continue
	fi
	status=0
	{
		dd if=/dev/zero bs=1000000 count=100 2>/dev/null | tr '\0' 0
		printf '7\n'
	} | (
		# shellcheck disable=SC3045 # tried above
		ulimit -v "$limit" && exec "$program"
	) \
	    >"$scratch/printed" 2>"$scratch/err" || status=$?
	if [ "$status" -ne 0 ] || [ -s "$scratch/err" ] ||
	    ! cmp -s "$scratch/expected" "$scratch/printed"; then
		echo "$name: $program, given 100 MB of zeros and then 7" \
		    "within $limit KiB of address space, ended with status" \
		    "$status and printed:" >&2
		cat "$scratch/printed" "$scratch/err" >&2
		failed=1
	fi
done
exit "$failed"
