#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks that the programs open no file and no socket: each one, run under
# strace for a square (3), a refused size (11) and letters, makes none of
# the calls that open a file or make or reach a socket, and ends with its
# status. Each run is traced twice: once for those calls alone, so that
# strace itself picks them out, and once whole, every call of the run, so
# that one by another name is caught too. A locale is set in the
# programs' environment, whose files a program that took its locale from
# there would open.
#
#   no_files_or_sockets.sh STRACE PROGRAM...
#
# STRACE is strace; where it cannot trace a program here, the test is
# skipped. PROGRAM is a built program that runs here natively and is
# linked statically, as a dynamic program's loader opens the libraries
# that it loads.
set -eu

name=no_files_or_sockets.sh
# strace's trace is read as it writes it in the C locale.
LC_ALL=C
export LC_ALL
if [ $# -lt 2 ]; then
	echo "usage: $name STRACE PROGRAM..." >&2
	exit 2
fi
strace=$1
shift

# The calls that open a file or make or reach a socket.
opening='open|openat|openat2|creat|socket|socketpair|connect'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/strace_probe.sh"

# Runs $program under strace on the input $1, with the options after it,
# into $scratch/trace; fails where strace did not trace the run to its end
# with status $status.
traced_run()
{
	printf '%s\n' "$1" >"$scratch/in"
	shift
	"$strace" -f -o "$scratch/trace" -E LANG=de_DE.UTF-8 \
	    -E LC_ALL=de_DE.UTF-8 "$@" -- "$program" <"$scratch/in" \
	    >/dev/null 2>&1 || :
	if ! grep -Eq "^([0-9]+ +)?\\+\\+\\+ exited with $status \\+\\+\\+\$" \
	    "$scratch/trace"; then
		echo "$name: strace did not trace $program on \"$input\" to" \
		    "its end with status $status:" >&2
		cat "$scratch/trace" >&2
		return 1
	fi
}

# Shows the calls of the trace that match the extended regular expression
# $1, after the process number that strace puts first, and fails where
# there are any.
none_of()
{
	if sed -E 's/^[0-9]+ +//' "$scratch/trace" | grep -E "$1"; then
		return 1
	fi
}

failed=0
for program in "$@"; do
	for run in '3 0' '11 1' 'abc 0'; do
		input=${run% *}
		status=${run#* }
		# Only the calls asked for, and the end of the run.
		if ! traced_run "$input" -e trace=open,openat,socket,connect \
		    -e signal=none; then
			failed=1
		elif ! none_of '^[^+]' >&2; then
			echo "$name: $program on \"$input\" made the calls" \
			    "above" >&2
			failed=1
		fi
		# Every call: the trace must show the program reading its
		# input, or it tells nothing of what the program called.
		if ! traced_run "$input"; then
			failed=1
		elif ! grep -Eq '^([0-9]+ +)?read\(0, ' "$scratch/trace"; then
			echo "$name: the trace of $program on \"$input\" shows" \
			    "no read of standard input:" >&2
			cat "$scratch/trace" >&2
			failed=1
		elif ! none_of "^($opening)\\(" >&2; then
			echo "$name: $program on \"$input\" opened a file or a" \
			    "socket in the calls above" >&2
			failed=1
		fi
	done
done
exit "$failed"
