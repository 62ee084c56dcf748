#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Builds the sources afresh in SCRATCH with absolute binary and manual
# folders, as a packager may set them, and installs them under DESTDIR
# twice, as they are and stripped: each install must hold the two programs
# and their pages in exactly those folders, and nothing else.
#
#   install_dirs.sh CMAKE SOURCE_DIR SCRATCH [CMAKE_ARG...]
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=install_dirs.sh
cmake=$1
source_dir=$2
scratch=$3
shift 3

fail()
{
	echo "$name: $*" >&2
	exit 1
}

rm -rf "$scratch"
build=$scratch/build
"$cmake" -S "$source_dir" -B "$build" "$@" \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=/opt/grid/bin \
    -DCMAKE_INSTALL_MANDIR=/opt/grid/man >"$scratch.log" 2>&1 &&
    "$cmake" --build "$build" --target grid-right-left grid-bottom-up \
    >>"$scratch.log" 2>&1 || {
	cat "$scratch.log" >&2
	fail "the build in $build failed"
}

expected='/opt/grid/bin/grid-bottom-up
/opt/grid/bin/grid-right-left
/opt/grid/man/man1/grid-bottom-up.1
/opt/grid/man/man1/grid-right-left.1'

for strip in '' --strip; do
	root=$scratch/root$strip
	DESTDIR=$root "$cmake" --install "$build" $strip >"$scratch.log" 2>&1 || {
		cat "$scratch.log" >&2
		fail "cmake --install $strip failed"
	}
	installed=$(cd "$root" && find . -type f | sed 's/^\.//' | LC_ALL=C sort)
	[ "$installed" = "$expected" ] ||
	    fail "cmake --install $strip put in place:" "$installed"
done
echo "$name: both installs hold the programs and pages where they were asked for"
