#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Counts the instructions that one run of each program executes, from its
# first instruction to its exit, with size 10 on standard input, and sets
# them against those of /bin/true, the cost of a process that does nothing.
#
#   bench/startup.sh [BIN_DIR]
#
# BIN_DIR holds the programs; it defaults to build/release/bin, where
# `cmake --workflow --preset release` puts them. Every run gets an empty
# environment, since both the loader and a static program's startup look
# through every variable in it, and the figures would otherwise change with
# the shell's.
set -eu

name=startup.sh
bin_dir=${1:-$(dirname "$0")/../build/release/bin}
baseline=/bin/true

valgrind=$(command -v valgrind) || {
	echo "$name: valgrind not found" >&2
	exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/callgrind.out
# valgrind expands %p, %q{...} and %n in the name of the file that it
# writes, and takes %% for a %.
profile_option=--callgrind-out-file=$(printf '%s\n' "$profile" |
    sed 's/%/%%/g')

# Prints the instructions counted for one run of the program in $1, with
# size 10 on its standard input and its standard output discarded.
count()
{
	rm -f "$profile"
	log=$(printf '10\n' | env -i "$valgrind" --tool=callgrind \
	    "$profile_option" "$1" 2>&1 >/dev/null) || {
		echo "$name: $1 failed under valgrind:" >&2
		printf '%s\n' "$log" >&2
		return 1
	}
	# Callgrind's profile, in the file format that valgrind's manual
	# describes for it, names its events in its events: line, and gives the cost of the whole run of each, in that
	# order, in its summary: line and again in its totals: line, the
	# sum of all its cost lines. The instructions are the event Ir. A
	# profile of one whole run holds each line once, the two costs the
	# same.
	instructions=$(LC_ALL=C awk '
	    $1 == "events:" {
		for (i = 2; i <= NF; i++)
			if ($i == "Ir")
				column = i
	    }
	    $1 == "summary:" { summaries++; summary = $column }
	    $1 == "totals:" { totals++; total = $column }
	    END {
		if (column && summaries == 1 && totals == 1 && summary == total)
			print summary
	    }' "$profile" 2>/dev/null) || instructions=
	case $instructions in
	'' | *[!0-9]*)
		echo "$name: no instruction count in callgrind's profile" \
		    "of $1" >&2
		return 1
		;;
	esac
	echo "$instructions"
}

for program in grid-right-left grid-bottom-up; do
	if [ ! -x "$bin_dir/$program" ]; then
		echo "$name: no $bin_dir/$program; build it first with" \
		    "cmake --workflow --preset release" >&2
		exit 1
	fi
done

base=$(count "$baseline")
echo "instructions from start to exit, counted by valgrind --tool=callgrind"
printf '%-16s %9s\n' "$baseline" "$base"
for program in grid-right-left grid-bottom-up; do
	instructions=$(count "$bin_dir/$program")
	# The ratio in hundredths, rounded to the nearest.
	hundredths=$(((instructions * 200 + base) / (2 * base)))
	printf '%-16s %9s  %d.%02d times %s\n' "$program" "$instructions" \
	    $((hundredths / 100)) $((hundredths % 100)) "$baseline"
done
