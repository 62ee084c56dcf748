#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks that the version is stated once: no tracked file names it but
# CMakeLists.txt, whose project() gives it, and CHANGELOG.md, whose newest
# entry is of it. CycloneDX's schema files, whose examples and licence
# names hold versions of others, are the exception. A document names a package by a pattern, as
# grid-programs_*_amd64.deb, or by VERSION.
#
#   version_once.sh VERSION SOURCE_DIR
#
# SOURCE_DIR is a git clone; git is taken from the path.
set -eu

name=version_once.sh
if [ $# -ne 2 ]; then
	echo "usage: $name VERSION SOURCE_DIR" >&2
	exit 2
fi
version=$1
source_dir=$2
LC_ALL=C
export LC_ALL

# The version as a whole, not as the tail or the head of a longer number.
pattern="(^|[^0-9.])$(printf '%s' "$version" | sed 's/[.]/[.]/g')([^0-9]|\$)"
# git grep exits with 1 where nothing matches, and with more on a fault.
status=0
found=$(git -C "$source_dir" grep -n -I -E -e "$pattern" -- . \
    ':(exclude,top)CMakeLists.txt' ':(exclude,top)CHANGELOG.md' \
    ':(exclude,top)packaging/tests/cyclonedx') || status=$?
case $status in
0)
	echo "$name: these tracked files name the version $version, which" \
	    "CMakeLists.txt alone gives:" >&2
	printf '%s\n' "$found" >&2
	exit 1
	;;
1) echo "$name: only CMakeLists.txt and CHANGELOG.md name $version" ;;
*)
	echo "$name: git grep cannot search $source_dir" >&2
	exit 1
	;;
esac
