#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the Windows zip: it holds exactly the two programs, stripped, the
# licence, the README, the SBOM (which sbom.sh checks) and the two manual
# pages as HTML, in one folder named as the zip is; and each program in it prints what the built one prints.
#
#   zip.sh CMAKE OBJDUMP NM LICENSE ZIP SCRATCH PROGRAM...
#
# CMAKE unpacks the zip with cmake -E tar, as no unzip need be installed;
# OBJDUMP and NM read the programs; LICENSE is the project's. ZIP is the zip, or a
# folder that holds exactly one; SCRATCH is a folder that is emptied and
# the zip unpacked into. Each PROGRAM is a built program that the zip's
# copy of it must behave like. If GRID_RUN_ON_TARGET is set and not empty,
# it names a launcher that both copies run through, as in
# "$GRID_RUN_ON_TARGET PROGRAM", such as one that starts them under Wine.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=zip.sh
if [ $# -lt 7 ]; then
	echo "usage: $name CMAKE OBJDUMP NM LICENSE ZIP SCRATCH PROGRAM..." >&2
	exit 2
fi
cmake=$1
objdump=$2
nm=$3
license=$4
zip=$5
scratch=$6
shift 6

. "$(dirname "$0")/../../tools/shell-helpers.sh"
if [ -d "$zip" ]; then
	zip=$(only_one "zip in $zip" "$zip"/*.zip) || exit 1
fi
# cmake -E tar reads it from within the scratch folder.
case $zip in
/*) ;;
*) zip=$PWD/$zip ;;
esac
zip_name=${zip##*/}
top=${zip_name%.*}

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$scratch" && "$cmake" -E tar xf "$zip") || fail "cannot unpack $zip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything the zip holds, folders too, so that a stray empty folder or a
# file beside the top folder shows as well; one path a line, sorted in the
# order that comm takes them in.
{
	printf '%s\n' "$top" "$top/LICENSE" "$top/README.txt" \
	    "$top/grid-bottom-up.html" "$top/grid-right-left.html" "$top/bin" \
	    "$top/grid-programs.cdx.json"
	for program in "$@"; do
		printf '%s\n' "$top/bin/${program##*/}"
	done
} | LC_ALL=C sort >"$work/expected"
(cd "$scratch" && find . ! -name .) | sed 's|^\./||' |
    LC_ALL=C sort >"$work/found"
unexpected=$(LC_ALL=C comm -13 "$work/expected" "$work/found" |
    paste -s -d ' ' -)
missing=$(LC_ALL=C comm -23 "$work/expected" "$work/found" |
    paste -s -d ' ' -)
[ -z "$unexpected" ] || fail "$zip holds what it should not: $unexpected"
[ -z "$missing" ] || fail "$zip lacks $missing"

cmp -s "$license" "$scratch/$top/LICENSE" ||
    fail "the LICENSE in $zip is not the project's"
footer=$(printf '%s\n' "$top" | sed 's/^\(.*\)-\([^-]*\)-win64$/\1 \2/')
for page in grid-bottom-up grid-right-left; do
	# In a Turkish locale the capital of i is not I.
	upper=$(printf '%s' "$page" | LC_ALL=C tr '[:lower:]' '[:upper:]')
	grep -qF "<title>$upper(1)</title>" "$scratch/$top/$page.html" ||
	    fail "$top/$page.html is not the page of $page"
	# The footer names the package and the version that the zip's name
	# holds, as in grid-programs-VERSION-win64.
	grep -qF "<td class=\"foot-os\">$footer</td>" "$scratch/$top/$page.html" ||
	    fail "the footer of $top/$page.html does not name $footer"
done

for program in "$@"; do
	program_name=${program##*/}
	zipped=$scratch/$top/bin/$program_name

	# nm prints a line for each symbol, so nothing at all, with its
	# status 0, where the program has none. objdump has no form of its
	# table of sections meant for programs to read, but the sections'
	# names in it are the program's own: a .debug_ one is debug
	# information. Both are read in the C locale, as every tool is here.
	# nm says on standard error that a program has no symbols.
	symbols=$(LC_ALL=C "$nm" "$zipped" 2>"$work/nm") || {
		cat "$work/nm" >&2
		fail "$nm cannot read $zipped"
	}
	[ -z "$symbols" ] || fail "$top/bin/$program_name keeps its symbols"
	sections=$(LC_ALL=C "$objdump" -h "$zipped") ||
	    fail "$objdump cannot read $zipped"
	if printf '%s\n' "$sections" | grep -q '\.debug_'; then
		fail "$top/bin/$program_name keeps its debug information"
	fi

	for input in 3 11; do
		printf '%s\n' "$input" >"$work/input"
		# The status, standard output and standard error of each copy,
		# compared byte for byte.
		for copy in built zipped; do
			if [ "$copy" = built ]; then
				run=$program
			else
				run=$zipped
			fi
			status=0
			${GRID_RUN_ON_TARGET:+"$GRID_RUN_ON_TARGET"} "$run" \
			    <"$work/input" >"$work/$copy.stdout" \
			    2>"$work/$copy.stderr" || status=$?
			echo "$status" >"$work/$copy.status"
		done
		for stream in status stdout stderr; do
			cmp -s "$work/built.$stream" "$work/zipped.$stream" ||
			    fail "$top/bin/$program_name on $input differs from" \
			    "$program in its $stream: $(cat "$work/zipped.$stream")," \
			    "not $(cat "$work/built.$stream")"
		done
	done
done
