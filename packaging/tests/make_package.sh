#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Makes a build's package of one kind afresh, into a folder that is emptied
# first:
#
#   make_package.sh CPACK GENERATOR CONFIG FOLDER
#
# CPACK is cpack, GENERATOR its generator (DEB, RPM, ZIP), CONFIG the
# build's CPackConfig.cmake. cpack cannot work in every folder: it finds
# the staged files with patterns, which take brackets, * and ? in the
# folder's path for patterns too (packaging/staging.cmake stops it there),
# and rpmbuild takes no path with a space. Where FOLDER's path holds any of
# them, cpack works in a scratch folder of its own under /tmp, not under
# TMPDIR, which may hold them too, and the package is then moved into
# FOLDER.
set -eu

name=make_package.sh
if [ $# -ne 4 ]; then
	echo "usage: $name CPACK GENERATOR CONFIG FOLDER" >&2
	exit 2
fi
cpack=$1
generator=$2
config=$3
folder=$4

rm -rf "$folder"
mkdir -p "$folder"
case $folder in
*[][\ *?]*)
	work=$(mktemp -d /tmp/grid-programs-package.XXXXXX)
	trap 'rm -rf "$work"' EXIT
	;;
*) work=$folder ;;
esac

"$cpack" -G "$generator" --config "$config" -B "$work"
if [ "$work" != "$folder" ]; then
	for package in "$work"/*.deb "$work"/*.rpm "$work"/*.zip \
	    "$work"/*.cdx.json; do
		[ ! -e "$package" ] || mv "$package" "$folder/"
	done
fi
