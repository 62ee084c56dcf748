#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Builds a release tarball as a Debian maintainer's stock debhelper recipe
# builds it, with nothing overridden: the tarball's files, unpacked in a
# scratch folder, are given the least debian/ that dh needs, of compat 13,
# whose rules are `dh $@ --buildsystem=cmake` alone, and are built by
# `dpkg-buildpackage -us -uc -b` with Debian's default flags. The build
# must pass; dh_auto_test must have run the project's CTest suite, with at
# least one test in it, in debhelper's build folder; and the package must
# hold the two programs in /usr/bin.
#
#   packaging/tests/debhelper.sh TARBALL
#
# TARBALL is grid-programs-VERSION.tar.gz, as tools/release makes it with
# `git archive --prefix=grid-programs-VERSION/`. dpkg-buildpackage checks
# that the package's Build-Depends are installed: the test set of
# tools/install-prerequisites, and debhelper and build-essential of the all
# set.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=debhelper.sh
if [ $# -ne 1 ]; then
	echo "usage: $name TARBALL" >&2
	exit 2
fi
tarball=$1

. "$(dirname "$0")/../../tools/shell-helpers.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/unpacked"
tar -xzf "$tarball" -C "$scratch/unpacked" || fail "cannot unpack $tarball"
sources=$(only_one "folder in $tarball" "$scratch/unpacked"/*/)
sources=${sources%/}
release=$(project_release "$sources")
version=${release##*-}
# The package is dated as the release is, by the time of its commit, which
# `git archive` writes into source_date.txt; dpkg-buildpackage makes that
# the build's SOURCE_DATE_EPOCH.
epoch=$(cat "$sources/packaging/source_date.txt")
case $epoch in
'' | *[!0-9]*) fail "$tarball has no commit time in" \
    "packaging/source_date.txt; is it made by git archive?" ;;
esac
maintainer="CI <debhelper@ci.example.org>"

# The debian/ folder of a maintainer who packages the release as it is. Its
# Build-Depends are what the build and its tests cannot do without; the
# tests that need other tools are left out where those are missing.
mkdir -p "$sources/debian/source"
cat >"$sources/debian/control" <<EOF
Source: grid-programs
Section: utils
Priority: optional
Maintainer: $maintainer
Build-Depends: debhelper-compat (= 13), cmake, libgtest-dev (>= 1.12), mandoc, man-db
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: grid-programs
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: print numbered squares in three-wide columns
 grid-right-left and grid-bottom-up read a size from 1 to 10 and print a
 square of the numbers 1 to n squared.
EOF
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' \
    >"$sources/debian/rules"
chmod +x "$sources/debian/rules"
cat >"$sources/debian/changelog" <<EOF
grid-programs ($version) unstable; urgency=medium

  * The release $version, built by debhelper's stock recipe.

 -- $maintainer  $(date -u -R -d "@$epoch")
EOF
echo "3.0 (native)" >"$sources/debian/source/format"

# With no environment but PATH, so that no flag or DEB_BUILD_OPTIONS that
# the caller's shell exports changes what dpkg-buildpackage gives: its
# default flags, and as many test jobs as there are processors.
log=$scratch/dpkg-buildpackage.log
if ! (cd "$sources" && env -i PATH="$PATH" dpkg-buildpackage -us -uc -b) \
    >"$log" 2>&1; then
	cat "$log" >&2
	fail "dpkg-buildpackage failed on $tarball"
fi

# debhelper's build folder, which it names by the GNU type of the host.
folder=obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)
build=$sources/$folder
# CTest writes LastTest.log where it runs the tests: dh_auto_test ran it here.
[ -f "$build/Testing/Temporary/LastTest.log" ] ||
    fail "dh_auto_test ran no CTest in $folder: it holds no LastTest.log"
# It writes one for an empty suite too, so CTest's JSON list must hold tests.
tests=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c \
    'import json, sys; print(len(json.load(sys.stdin)["tests"]))') ||
    fail "CTest cannot list the tests in $folder"
[ "$tests" -gt 0 ] ||
    fail "$folder has no tests for dh_auto_test to run"

deb=$(only_one "grid-programs package of the build" \
    "$scratch/unpacked/grid-programs_${version}_"*.deb)
dpkg-deb -x "$deb" "$scratch/root" || fail "cannot unpack ${deb##*/}"
for program in grid-right-left grid-bottom-up; do
	file=$scratch/root/usr/bin/$program
	[ -f "$file" ] && [ ! -h "$file" ] && [ -x "$file" ] ||
	    fail "${deb##*/} holds no executable /usr/bin/$program"
done
echo "$name: debhelper's stock recipe builds $release, dh_auto_test ran" \
    "its $tests tests, and ${deb##*/} holds the two programs"
