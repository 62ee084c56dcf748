# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sourced by the package checks, tools/release and .ci/run, which set name
# to their own. A package's file name holds the version, which CMake alone
# knows; so they find the packages that a build made in its folder.

# Reports what went wrong, led by the check's name, and fails.
fail()
{
	echo "$name: $*" >&2
	exit 1
}

# Prints the one file among the matches of a pattern, such as
# build/package/*.deb, given after $1, which says what they are; a pattern
# that matches nothing stays as it is, and is no file.
only_one()
{
	what=$1
	shift
	found=
	for file in "$@"; do
		[ -e "$file" ] || continue
		[ -z "$found" ] || fail "more than one $what"
		found=$file
	done
	[ -n "$found" ] || fail "no $what"
	printf '%s\n' "$found"
}

# Prints the package that $1 names: $1 itself, or the one .deb or .rpm in
# the folder $1.
find_package()
{
	if [ ! -d "$1" ]; then
		printf '%s\n' "$1"
		return 0
	fi
	only_one ".deb or .rpm in $1" "$1"/*.deb "$1"/*.rpm
}
