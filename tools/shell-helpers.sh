# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# The shell helpers that the tools, .ci/run and the test scripts share,
# sourced by each once it has set name to its own. A package's file name
# holds the version, which project() in CMakeLists.txt alone states; so
# they find the one package or tarball among a pattern's matches, and the
# release's name where no build is made yet. They also take commands from
# the documents' sh blocks, and run builds two at a time.

# CTest runs as many tests at once as there are processors, unless the
# caller says otherwise: each test works in files of its own, so none waits
# on another's.
CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL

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

# Runs the command after $1 once for each name on standard input, with the
# name in place of each argument {}, as xargs -I {} puts it, two at a time,
# as the builds that it serves configure one probe at a time. Each run
# reads nothing and keeps its output in the folder $1 as NAME.log, shown if
# it fails, and its last line otherwise. Once one has failed, no other
# starts; the status is 0 where every run passed. A function run so keeps
# set -e only where the call is not itself tested, as by ||. Its variables
# begin with _, so as to leave the caller's, which the runs see, as they
# are.
two_at_a_time()
{
	_logs=$1
	shift
	_status=0
	_older=
	while IFS= read -r _item; do
		(
			for _argument; do
				shift
				[ "$_argument" != '{}' ] || _argument=$_item
				set -- "$@" "$_argument"
			done
			"$@"
		) >"$_logs/$_item.log" 2>&1 </dev/null &
		# The older of the two runs ends before a third starts; it is kept
		# as its process and name, which hold no blanks.
		# shellcheck disable=SC2086
		[ -z "$_older" ] || _ended $_older || _status=1
		_older="$! $_item"
		# Once a run has failed, none is started after it.
		[ "$_status" -eq 0 ] || break
	done
	# shellcheck disable=SC2086
	[ -z "$_older" ] || _ended $_older || _status=1
	return "$_status"
}

# Waits for two_at_a_time's run $1, of the name $2, and shows its output if
# it failed.
_ended()
{
	if wait "$1"; then
		tail -n 1 "$_logs/$2.log"
		return 0
	fi
	cat "$_logs/$2.log"
	echo "$name: $2 failed, as its output above, also in $_logs/$2.log, shows" >&2
	return 1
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
