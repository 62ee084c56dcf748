# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sourced by the package checks, tools/release, tools/quick-start-as-user,
# tools/in-debian-root and .ci/run, which set name to their own. A
# package's file name holds the version, which project() in CMakeLists.txt
# alone states; so they find the packages that a build made in its folder,
# and the release's name where no build is made yet. They also take
# commands from the documents' sh blocks, and run builds two at a time.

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

# Prints the release's name, NAME-VERSION, as project() in the CMakeLists.txt
# of the folder $1 gives them: its name on the line after "project(", and
# its version on a line of its own.
project_release()
{
	awk '/^project\($/ { in_project = 1; next }
	    in_project && /^\)/ { exit }
	    in_project && !project { project = $1 }
	    in_project && $1 == "VERSION" { print project "-" $2; found = 1 }
	    END { exit !found }' "$1/CMakeLists.txt" ||
	    fail "project() in $1/CMakeLists.txt gives no name and version"
}

# Runs the sh script $2 once for each name on standard input, two at a
# time, as the builds that it serves configure one probe at a time; the
# script's $1 is the name, and its $0 the folder $1, which keeps each run's
# output as NAME.log, shown if that run fails. The words after $2, if any,
# are a command for xargs to run under, such as one that clears the
# environment. The status is xargs', 0 where every run passed.
two_at_a_time()
{
	logs=$1
	script=$2
	shift 2
	# shellcheck disable=SC2016 # $0 to $2 are xargs' shell's
	"$@" xargs -P 2 -I '{}' sh -c 'sh -c "$1" "$0" "$2" >"$0/$2.log" 2>&1 ||
	    { cat "$0/$2.log"; exit 1; }' "$logs" "$script" '{}'
}

# Prints the first sh block under the heading $1, such as "## For
# packagers", of the Markdown file $2, and fails where there is none.
guide_block()
{
	awk -v heading="$1" '
	    /^#+ / { in_section = ($0 == heading) }
	    in_section && $0 == "```sh" { in_block = 1; next }
	    in_block && $0 == "```" { exit }
	    in_block { print }' "$2" | grep . ||
	    fail "${2##*/} gives no commands under \"$1\""
}
