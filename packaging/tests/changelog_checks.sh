#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Runs package_texts.cmake as a script on changelogs of its own making: a
# sound one, whose texts it checks, and one for each fault that must stop
# CMake, which must fail with a message that names the file and the fault.
#
#   changelog_checks.sh CMAKE PACKAGE_TEXTS LICENCE
#
# CMAKE is cmake, PACKAGE_TEXTS packaging/package_texts.cmake and LICENCE
# the licence's text; dpkg-parsechangelog is taken from the path.
set -eu

name=changelog_checks.sh
if [ $# -ne 3 ]; then
	echo "usage: $name CMAKE PACKAGE_TEXTS LICENCE" >&2
	exit 2
fi
cmake=$1
package_texts=$2
licence=$3
LC_ALL=C
export LC_ALL
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

report()
{
	echo "$name: $*" >&2
	failed=1
}

intro='# Changelog

The newest first.
'

# Prints the changelog that the case $1 reads; the project is at 90.0.2.
# The versions are far from the project's own, which version_once would
# otherwise find here when the project reaches them.
changelog()
{
	printf '%s\n' "$intro"
	case $1 in
	sound)
		# Three releases on one day, and changes that hold what CMake
		# lists, its variables and rpmbuild's macros would change.
		cat <<'END'
## 90.0.2 (2026-12-20)

- Mends a; [b] 100% @PROJECT_NAME@ ${PROJECT_NAME} \n so that its text
  runs on to a second line.

## 90.0.1 (2026-12-20)

- A quick fix.

## 90.0.0 (2026-12-20)

- First release.

## 89.0.0 (2026-02-28)

- A test release.
END
		;;
	old-version) printf '## 90.0.1 (2026-12-20)\n\n- A change.\n' ;;
	versions-unordered)
		printf '## 90.0.2 (2026-12-20)\n\n- A change.\n\n'
		printf '## 90.0.0 (2026-12-19)\n\n- A change.\n\n'
		printf '## 90.0.1 (2026-12-18)\n\n- A change.\n'
		;;
	same-version)
		printf '## 90.0.2 (2026-12-20)\n\n- A change.\n\n'
		printf '## 90.0.2 (2026-12-19)\n\n- A change.\n'
		;;
	days-unordered)
		printf '## 90.0.2 (2026-12-19)\n\n- A change.\n\n'
		printf '## 90.0.1 (2026-12-20)\n\n- A change.\n'
		;;
	no-day) printf '## 90.0.2 (2026-02-30)\n\n- A change.\n' ;;
	no-entry) ;;
	unreadable) printf '## 90.0.2 (2026-12-20)\n\n* A change.\n' ;;
	heading-without-day) printf '## 90.0.2\n\n- A change.\n' ;;
	stray-indent) printf '## 90.0.2 (2026-12-20)\n\n  A change.\n' ;;
	long-line)
		printf '## 90.0.2 (2026-12-20)\n\n- %s\n' \
		    "$(printf '%077d' 0 | tr 0 x)"
		;;
	esac
}

# Runs package_texts.cmake on the case's changelog in a folder of its own;
# its messages are kept in the folder's log.
texts()
{
	mkdir -p "$work/$1"
	changelog "$1" >"$work/$1/CHANGELOG.md"
	(cd "$work/$1" && "$cmake" -D PROJECT_NAME=grid-programs \
	    -D PROJECT_VERSION=90.0.2 \
	    -D "CPACK_PACKAGE_CONTACT=Maintainers <maintainers@example.org>" \
	    -D CPACK_RPM_PACKAGE_RELEASE=1 \
	    -D "grid_changelog_md=$work/$1/CHANGELOG.md" \
	    -D "grid_licence=$licence" -D "grid_texts_dir=$work/$1" \
	    -P "$package_texts") >"$work/$1/log" 2>&1
}

# The case $1 must stop CMake with a message that names its CHANGELOG.md and
# holds $2. CMake wraps a message at its spaces, those of a path too, so
# the message is read with its line breaks and indents made single spaces.
refused()
{
	if texts "$1"; then
		report "$1: CMake reads the changelog without a fault"
	elif ! tr -s ' \n' '  ' <"$work/$1/log" >"$work/$1/message" ||
	    ! grep -qF "$work/$1/CHANGELOG.md: " "$work/$1/message" ||
	    ! grep -qF "$2" "$work/$1/message"; then
		report "$1: CMake fails, but not with \"$2\":"
		cat "$work/$1/log" >&2
	fi
}

refused old-version "the newest entry is of 90.0.1, but project() in CMakeLists.txt gives 90.0.2"
refused versions-unordered "90.0.1 comes after 90.0.0: the entries run newest first"
refused same-version "90.0.2 comes after 90.0.2"
refused days-unordered "90.0.1 is dated 2026-12-20, after 90.0.2 of 2026-12-19"
refused no-day "90.0.2 is dated 2026-02-30, which is no day"
refused no-entry "no entry"
refused unreadable "cannot read \"* A change.\""
refused heading-without-day "cannot read \"## 90.0.2\""
refused stray-indent "is indented, but continues no change"
refused long-line "is longer than 78 bytes"

# The sound changelog: each line as it stands, and each release of a day a
# second after the one before it.
if ! texts sound; then
	report "sound: CMake refuses the changelog:"
	cat "$work/sound/log" >&2
else
	cat >"$work/expected-debian" <<'END'
grid-programs (90.0.2) unstable; urgency=medium

  * Mends a; [b] 100% @PROJECT_NAME@ ${PROJECT_NAME} \n so that its text
    runs on to a second line.

 -- Maintainers <maintainers@example.org>  Sun, 20 Dec 2026 00:00:02 +0000

grid-programs (90.0.1) unstable; urgency=medium

  * A quick fix.

 -- Maintainers <maintainers@example.org>  Sun, 20 Dec 2026 00:00:01 +0000

grid-programs (90.0.0) unstable; urgency=medium

  * First release.

 -- Maintainers <maintainers@example.org>  Sun, 20 Dec 2026 00:00:00 +0000

grid-programs (89.0.0) unstable; urgency=medium

  * A test release.

 -- Maintainers <maintainers@example.org>  Sat, 28 Feb 2026 00:00:00 +0000
END
	cat >"$work/expected-rpm" <<'END'
* Sun Dec 20 2026 Maintainers <maintainers@example.org> - 90.0.2-1
- Mends a; [b] 100%% @PROJECT_NAME@ ${PROJECT_NAME} \n so that its text
  runs on to a second line.

* Sun Dec 20 2026 Maintainers <maintainers@example.org> - 90.0.1-1
- A quick fix.

* Sun Dec 20 2026 Maintainers <maintainers@example.org> - 90.0.0-1
- First release.

* Sat Feb 28 2026 Maintainers <maintainers@example.org> - 89.0.0-1
- A test release.
END
	for changelog in debian rpm; do
		diff -u "$work/expected-$changelog" \
		    "$work/sound/$changelog/changelog" >&2 ||
		    report "sound: the $changelog changelog is not as expected"
	done
	# dpkg reads the times in order, and warns of nothing.
	timestamps=$(for offset in 0 1 2 3; do
		dpkg-parsechangelog -l "$work/sound/debian/changelog" \
		    --offset "$offset" --count 1 -S Timestamp
	done 2>"$work/sound/warnings" | paste -s -d ' ' -)
	[ "$timestamps" = "1797724802 1797724801 1797724800 1772236800" ] ||
	    report "sound: dpkg-parsechangelog gives the time $timestamps"
	if [ -s "$work/sound/warnings" ]; then
		report "sound: dpkg-parsechangelog warns:"
		cat "$work/sound/warnings" >&2
	fi
fi

[ "$failed" = 0 ] && echo "$name: every changelog is read or refused as it must be"
exit "$failed"
