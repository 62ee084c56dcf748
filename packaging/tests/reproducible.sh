#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks that a build is reproducible: the last commit's sources are put
# into three folders of different names and depths, each with a different
# umask (022, 0002 and 077) and file times: a fresh clone; a clone whose
# every file is a day older than the commit, as where the commit was made
# after the checkout; and the release tarball's files, with some of them a
# day older. Each is configured with the preset and any further CMake
# arguments, built and packaged, and every program and package of the
# others must be byte for byte that of the first.
#
#   packaging/tests/reproducible.sh PRESET [CMAKE_ARG...]
#
# PRESET names a configure, build and package preset alike (package,
# windows). SOURCE_DATE_EPOCH is unset for every build, so that the build
# itself must find the same time for each. For example, with debug
# information, whose paths must not depend on the sources' place either:
#
#   packaging/tests/reproducible.sh package -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG -g"
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=reproducible.sh
if [ $# -lt 1 ]; then
	echo "usage: $name PRESET [CMAKE_ARG...]" >&2
	exit 2
fi
preset=$1
shift
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
unset SOURCE_DATE_EPOCH

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$source_dir/tools/shell-helpers.sh"

# A day before the last commit.
older=$(($(git -C "$source_dir" log -1 --format=%ct) - 86400))

# Puts the sources into the folder $2 as $1 says: clone, old-clone or
# tarball.
sources()
{
	case $1 in
	clone | old-clone)
		git clone --quiet --no-hardlinks "$source_dir" "$2" || return 1
		;;
	tarball)
		mkdir -p "$2"
		git -C "$source_dir" archive HEAD | tar -xf - -C "$2" || return 1
		;;
	esac
	case $1 in
	old-clone) (cd "$2" && git ls-files -z | xargs -0 touch -d "@$older") ;;
	tarball) touch -d "@$older" "$2/LICENSES/MIT.txt" \
	    "$2/man/grid-right-left.1" "$2/CHANGELOG.md" ;;
	esac
}

first=$scratch/one/grid-programs
second=$scratch/two/levels/deeper/elsewhere
third=$scratch/three/other
mkdir -p "$(dirname "$first")" "$(dirname "$second")" "$(dirname "$third")"

# Puts the sources into the folder of the build $1 (one, two or three) as
# that build takes them, and builds and packages them there with its umask;
# the arguments after it are for CMake. A umask that lets the group write,
# as many systems give their users, and one that lets nobody else read, as
# hardened systems give theirs, may not change a mode in a package.
build()
{
	case $1 in
	one) umask 022 && how=clone folder=$first ;;
	two) umask 0002 && how=old-clone folder=$second ;;
	three) umask 077 && how=tarball folder=$third ;;
	esac
	shift
	echo "$name: the $how of $source_dir in $folder, under umask $(umask)"
	sources "$how" "$folder"
	cd "$folder"
	cmake --preset "$preset" "$@" && cmake --build --preset "$preset" &&
	    cpack --preset "$preset"
}
printf '%s\n' one two three | two_at_a_time "$scratch" build '{}' "$@"

# The programs and the packages; the test programs are left out, as they
# hold the paths of the programs they run.
files=$(cd "$first" && find "build/$preset/bin" -type f -name 'grid-*' &&
    find "build/$preset" -maxdepth 1 -type f \
    \( -name '*.deb' -o -name '*.rpm' -o -name '*.zip' \)) || exit 1
if [ -z "$files" ]; then
	echo "$name: no programs or packages in $first/build/$preset" >&2
	exit 1
fi

status=0
compared=0
for file in $files; do
	compared=$((compared + 1))
	for other in "$second" "$third"; do
		if [ ! -f "$other/$file" ]; then
			echo "$name: $file is missing from the build in $other" >&2
			status=1
		elif ! cmp -s "$first/$file" "$other/$file"; then
			echo "$name: $file differs between the builds in $first" \
			    "and $other" >&2
			status=1
		fi
	done
done
[ "$status" = 0 ] &&
    echo "$name: $compared files of preset $preset are the same in all builds"
exit "$status"
