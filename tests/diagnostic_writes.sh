#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks that each program writes each of its diagnostics in one write
# call, so that the lines of programs that share standard error cannot
# interleave: under strace, the run that refuses size 11, the one whose
# standard input is a folder and the one whose standard output is a full
# device each make exactly one write to descriptor 2, and it writes the
# whole line that standard error holds afterwards.
#
#   diagnostic_writes.sh STRACE PROGRAM...
#
# STRACE is strace; where it cannot trace a program here, the test is
# skipped. PROGRAM is a built program that runs here natively.
set -eu

name=diagnostic_writes.sh
# strace's trace is read as it writes it in the C locale.
LC_ALL=C
export LC_ALL
if [ $# -lt 2 ]; then
	echo "usage: $name STRACE PROGRAM..." >&2
	exit 2
fi
strace=$1
shift

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/strace_probe.sh"

printf '11\n' >"$scratch/size_11"
printf '3\n' >"$scratch/size_3"
mkdir "$scratch/folder"

# Runs $program under strace with standard input from $1 and standard
# output to $2, its writes traced into $scratch/trace and its standard
# error kept in $scratch/err; fails where strace did not trace the run to
# its end with status 1, as every run here ends.
traced_run()
{
	"$strace" -f -o "$scratch/trace" -e trace=write -e signal=none \
	    -- "$program" <"$1" >"$2" 2>"$scratch/err" || :
	# The trace's last line tells how the traced program ended.
	if ! grep -Eq '^([0-9]+ +)?\+\+\+ exited with 1 \+\+\+$' \
	    "$scratch/trace"; then
		echo "$name: strace did not trace $program to its end with" \
		    "status 1:" >&2
		cat "$scratch/trace" >&2
		return 1
	fi
}

failed=0
for program in "$@"; do
	for run in size_11 folder full_device; do
		case $run in
		size_11) traced_run "$scratch/size_11" "$scratch/out" ;;
		folder) traced_run "$scratch/folder" "$scratch/out" ;;
		full_device) traced_run "$scratch/size_3" /dev/full ;;
		esac || {
			failed=1
			continue
		}
		# The byte count that each write to descriptor 2 returned,
		# one a line: what follows the call's last " = ".
		awk '{ sub(/^[0-9]+ +/, "") }
		    /^write\(2, / { sub(/.* = /, ""); print $1 }' \
		    "$scratch/trace" >"$scratch/writes"
		writes=$(wc -l <"$scratch/writes")
		bytes=$(wc -c <"$scratch/err")
		lines=$(wc -l <"$scratch/err")
		if [ "$writes" -ne 1 ] || [ "$lines" -ne 1 ] ||
		    [ "$(cat "$scratch/writes")" != "$bytes" ]; then
			echo "$name: $program, run $run, wrote $lines line(s)" \
			    "of $bytes bytes to standard error in $writes" \
			    "write(s), not one line in one write:" >&2
			cat "$scratch/err" >&2
			grep -E '^([0-9]+ +)?write\(2, ' "$scratch/trace" >&2 || :
			failed=1
		fi
	done
done
exit "$failed"
