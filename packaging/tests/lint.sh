#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks a package with its distribution's linter and fails on any finding
# at all: lintian's tags of every level, from errors down to pedantic and
# experimental ones, and rpmlint's errors, warnings and information. Each
# linter gives its verdict by its exit status, which is all that is read.
#
#   lint.sh PACKAGE [RPMLINT_CONFIG]
#
# PACKAGE is the .deb or the .rpm, or a folder that holds exactly one of
# either; an .rpm is checked with the project's rpmlint configuration
# RPMLINT_CONFIG. lintian and rpmlint are taken from the path.
set -eu

name=lint.sh
package=$1

. "$(dirname "$0")/../../tools/shell-helpers.sh"
[ ! -d "$package" ] || package=$(only_one ".deb or .rpm in $package" \
    "$package"/*.deb "$package"/*.rpm) || exit 1
# rpmlint takes a name that holds * or ? for a pattern, and one that
# matches nothing leaves it nothing to check and no fault to find.
[ -f "$package" ] || fail "no package $package"

case $package in
*.deb)
	# --fail-on names every level that this display level shows, so any
	# tag that lintian counts fails the check (docs/linting.md).
	report=$(lintian -EvIL +pedantic \
	    --fail-on error,warning,info,pedantic,experimental \
	    --profile debian "$package" 2>&1) || {
		printf '%s\n' "$report" >&2
		fail "lintian finds fault with $package"
	}
	;;
*.rpm)
	[ $# -ge 2 ] || fail "no rpmlint configuration given for $package"
	# --strict makes every message an error, as rpmlint fails on errors
	# alone (docs/linting.md).
	# rpmlint calls readelf with options after a file's name, which
	# readelf takes for more files under POSIXLY_CORRECT.
	report=$(env -u POSIXLY_CORRECT rpmlint --strict -c "$2" "$package" \
	    2>&1) || {
		printf '%s\n' "$report" >&2
		fail "rpmlint finds fault with $package"
	}
	;;
*) fail "$package is neither a .deb nor an .rpm" ;;
esac
echo "$name: nothing to report on $package"
