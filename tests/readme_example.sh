#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the README's examples: each "$ echo N | PROGRAM" in a console
# block is followed by exactly what PROGRAM prints for that input, byte for
# byte, trailing spaces included; and every program given has an example.
#
#   readme_example.sh README PROGRAM...
#
# PROGRAM is a built program, known in the README by its file name. If
# GRID_RUN_ON_TARGET is set and not empty, it names a launcher that the
# programs run through, as in "$GRID_RUN_ON_TARGET PROGRAM".
set -eu

name=readme_example.sh
readme=$1
shift

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each example into a file of its own, N.SIZE.PROGRAM, and a line
# "N SIZE PROGRAM" for it into the list: the lines of a console block that
# follow the command, up to the next command or the end of the block.
awk -v dir="$scratch" '
	/^```/ {
		in_console = ($0 == "```console")
		out = ""
		next
	}
	in_console && /^\$ / {
		out = ""
		if ($0 ~ /^\$ echo [0-9]+ \| [a-z-]+$/) {
			++count
			out = dir "/" count "." $3 "." $5
			print count, $3, $5 > (dir "/list")
			printf "" > out
		} else {
			print "'"$name"': a command of another form: " $0 \
			    > "/dev/stderr"
			bad = 1
		}
		next
	}
	out != "" { print > out }
	END { exit bad }
' "$readme"

failed=0
touch "$scratch/list"
while read -r number size program_name; do
	program=
	for candidate in "$@"; do
		[ "${candidate##*/}" = "$program_name" ] && program=$candidate
	done
	if [ -z "$program" ]; then
		echo "$name: $readme shows $program_name, which is not a" \
		    "program given" >&2
		failed=1
		continue
	fi
	shown=$scratch/$number.$size.$program_name
	printf '%s\n' "$size" |
	    ${GRID_RUN_ON_TARGET:+"$GRID_RUN_ON_TARGET"} "$program" \
	    >"$scratch/printed"
	if ! cmp -s "$shown" "$scratch/printed"; then
		echo "$name: the example \"echo $size | $program_name\" in" \
		    "$readme differs from what the program prints:" >&2
		printf '%s\n' "--- in the README" >&2
		sed 's/$/|/' "$shown" >&2
		printf '%s\n' "--- printed" >&2
		sed 's/$/|/' "$scratch/printed" >&2
		failed=1
	fi
done <"$scratch/list"

for program in "$@"; do
	program_name=${program##*/}
	if ! grep -q " $program_name\$" "$scratch/list"; then
		echo "$name: $readme has no example \"\$ echo N |" \
		    "$program_name\"" >&2
		failed=1
	fi
done

exit "$failed"
