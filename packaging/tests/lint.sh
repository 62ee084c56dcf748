#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks a package with its distribution's linter and fails on any finding
# at all: lintian's tags of every level, from errors down to pedantic and
# experimental ones, and rpmlint's errors and warnings.
#
#   lint.sh PACKAGE [RPMLINT_CONFIG]
#
# PACKAGE is the .deb or the .rpm, or a folder that holds exactly one of
# either; an .rpm is checked with the project's rpmlint configuration
# RPMLINT_CONFIG. lintian and rpmlint are taken from the path.
set -eu

name=lint.sh
package=$1

. "$(dirname "$0")/find_package.sh"
package=$(find_package "$package") || exit 1

case $package in
*.deb)
	# Every tag is printed as "X: package...: tag"; the overrides that the
	# package carries hide what they name.
	status=0
	report=$(lintian -EvIL +pedantic --profile debian "$package" 2>&1) ||
	    status=$?
	tags=$(printf '%s\n' "$report" | grep '^[EWIPXCM]: ' || true)
	if [ "$status" != 0 ] || [ -n "$tags" ]; then
		printf '%s\n' "$report" >&2
		fail "lintian finds fault with $package"
	fi
	;;
*.rpm)
	[ $# -ge 2 ] || fail "no rpmlint configuration given for $package"
	status=0
	# rpmlint calls readelf with options after a file's name, which
	# readelf takes for more files under POSIXLY_CORRECT.
	report=$(env -u POSIXLY_CORRECT rpmlint -c "$2" "$package" 2>&1) ||
	    status=$?
	if [ "$status" != 0 ] ||
	    ! printf '%s\n' "$report" | grep -q ' 0 errors, 0 warnings,' ||
	    printf '%s\n' "$report" | grep -q ': [EW]: '; then
		printf '%s\n' "$report" >&2
		fail "rpmlint finds fault with $package"
	fi
	;;
*) fail "$package is neither a .deb nor an .rpm" ;;
esac
echo "$name: nothing to report on $package"
