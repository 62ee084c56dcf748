#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the manual pages: mandoc and groff read them without a single
# message, and each page's example shows exactly what its program prints.
#
#   man_pages.sh PROGRAM PAGE [PROGRAM PAGE]...
#
# PROGRAM is the built program that PAGE documents; mandoc and man are taken
# from the path. If GRID_RUN_ON_TARGET is set and not empty, it names a
# launcher that the programs run through, as in "$GRID_RUN_ON_TARGET PROGRAM".
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=man_pages.sh
failed=0

# man-db complains about a locale it cannot set, which is not the page's
# fault.
LC_ALL=C.UTF-8
export LC_ALL

# All the pages at once, from their folder: mandoc finds a page that another
# refers to when it lies there. It judges by its exit status, which counts
# every message of every level, from errors down to style; what it says of
# the machine's manual-page database is about what is installed, not about
# these pages, and counts for nothing.
page_dir=$(dirname "$2")
page_names=
set_page_names()
{
	while [ $# -ge 2 ]; do
		if [ "$(dirname "$2")" != "$page_dir" ]; then
			echo "$name: $2 is not in $page_dir with the other pages" >&2
			exit 1
		fi
		page_names="$page_names ${2##*/}"
		shift 2
	done
}
set_page_names "$@"

# shellcheck disable=SC2086 # the page names hold no blanks
if ! lint=$(cd "$page_dir" && mandoc -T lint -W all $page_names 2>&1); then
	echo "$name: mandoc -T lint:" >&2
	printf '%s\n' "$lint" >&2
	failed=1
fi

# Prints the lines of the example that follow the command line
# "$ echo 3 | PROGRAM" in the page, as they stand in the source, without the
# \& that keeps a line's trailing space.
example()
{
	in_example=0
	while IFS= read -r line; do
		if [ "$in_example" = 1 ]; then
			case $line in
			.*) return 0 ;;
			esac
			printf '%s\n' "${line%\\&}"
		elif [ "$line" = "\$ echo 3 | $2" ]; then
			in_example=1
		fi
	done <"$1"
}

while [ $# -ge 2 ]; do
	program=$1
	page=$2
	shift 2
	program_name=${program##*/}

	# groff's warnings, as man-db shows them.
	if ! warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 \
	    >/dev/null) || [ -n "$warnings" ]; then
		echo "$name: man -l $page:" >&2
		printf '%s\n' "$warnings" >&2
		failed=1
	fi

	printed=$(printf '3\n' |
	    ${GRID_RUN_ON_TARGET:+"$GRID_RUN_ON_TARGET"} "$program")
	shown=$(example "$page" "$program_name")
	if [ -z "$shown" ]; then
		echo "$name: $page has no example \"\$ echo 3 | $program_name\"" >&2
		failed=1
	elif [ "$shown" != "$printed" ]; then
		echo "$name: the example in $page differs from what" \
		    "$program_name prints for size 3:" >&2
		printf '%s\n' "--- in the page" "$shown" \
		    "--- printed" "$printed" | sed 's/$/|/' >&2
		failed=1
	fi
done

exit "$failed"
