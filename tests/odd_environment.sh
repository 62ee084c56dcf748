#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Runs the test workflow on a fresh clone of the last commit in settings
# that builders have every day and that may not change a result, all at
# once:
#
#   tests/odd_environment.sh DEB BUILD
#
# - the clone, and so its build folder, in a folder whose path holds
#   spaces, brackets and letters beyond ASCII, and TMPDIR in another;
# - umask 077, a Turkish locale, a time zone fourteen hours from UTC,
#   POSIXLY_CORRECT and CDPATH set, and HOME unset;
# - what a user may have installed: the Debian package DEB, a copy of the
#   programs and pages under /usr/local, installed from the build folder
#   BUILD as `cmake --install` installs them, and a mandoc database of
#   that copy.
#
# For instance, after `cmake --workflow --preset package`:
#
#   tests/odd_environment.sh build/package/*.deb build/package
#
# What it installs is taken away again however the run ends. This must run
# as root, for the installs; the locale comes from locales-all, which
# tools/install-prerequisites all installs.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=odd_environment.sh
if [ $# -ne 2 ]; then
	echo "usage: $name DEB BUILD" >&2
	exit 2
fi
deb=$(realpath -- "$1")
build=$(realpath -- "$2")
cd "$(dirname "$0")/.."

odd="$PWD/build/odd environment"
scratch="$odd/tmp"
clone="$odd/grid prögrams [çlone]"
rm -rf "$odd"
mkdir -p "$scratch"
git clone --quiet --no-hardlinks . "$clone"

cleanup()
{
	if [ -f "$build/install_manifest.txt" ]; then
		xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
	fi
	rm -f /usr/local/share/man/mandoc.db
	# dpkg only warns where the package is not installed.
	dpkg -r grid-programs >/dev/null
}
trap cleanup EXIT
dpkg -i "$deb" >/dev/null
cmake --install "$build" >/dev/null
# mandoc reads a folder's database when it looks a page up there.
makewhatis /usr/local/share/man

(
	umask 077
	cd "$clone"
	exec env -u HOME LC_ALL=tr_TR.UTF-8 TZ=Pacific/Kiritimati \
	    POSIXLY_CORRECT=1 CDPATH=. TMPDIR="$scratch" \
	    cmake --workflow --preset test
)
rm -rf "$odd"
echo "$name: the tests pass in the odd environment"
