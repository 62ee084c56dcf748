#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the Debian package or the RPM: it holds both programs, their
# compressed manual pages, the licence, the changelog and the SBOM where a
# user and the distribution's tools look for them, and once in place the
# programs run as built and man finds their pages by name, with the
# package's name and version in their footer.
#
#   package.sh PACKAGE ROOT PROGRAM...
#
# PACKAGE is the .deb or the .rpm, or a folder that holds exactly one of
# either. With ROOT /, a .deb is installed on this machine with dpkg -i; any
# other ROOT is a scratch folder that the package is unpacked into, with
# dpkg-deb or with rpm2cpio and cpio. Each PROGRAM is a built program that
# the package's copy of it must behave like. If GRID_RUN_ON_TARGET is set and
# not empty, it names a launcher that both copies run through, as in
# "$GRID_RUN_ON_TARGET PROGRAM". GRID_PROGRAMS_LINK says how the build linked
# the programs, as CMake's variable of that name does: static-pie,
# static-runtimes or shared.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=package.sh
package=$1
root=$2
shift 2
package_name=grid-programs

. "$(dirname "$0")/../../tools/shell-helpers.sh"
link=${GRID_PROGRAMS_LINK-}
case $link in
static-pie | static-runtimes | shared) ;;
'') fail "GRID_PROGRAMS_LINK is not set" ;;
*) fail "GRID_PROGRAMS_LINK is \"$link\", not static-pie, static-runtimes or shared" ;;
esac
[ ! -d "$package" ] || package=$(only_one ".deb or .rpm in $package" \
    "$package"/*.deb "$package"/*.rpm) || exit 1
# rpm2cpio reads it from within the scratch root.
case $package in
/*) ;;
*) package=$PWD/$package ;;
esac

# rpm takes a package's path for a pattern, which finds nothing where the
# path holds brackets; so it is given the file's name, in its folder.
rpm_query()
{
	(cd "${package%/*}" && rpm -qp "$@" "./${package##*/}")
}

# Each line of the listing: the permissions, then the path without its
# leading / or ./, for either format.
case $package in
*.deb)
	listing=$(dpkg-deb -c "$package") ||
	    fail "dpkg-deb cannot read $package"
	contents=$(printf '%s\n' "$listing" |
	    while read -r mode _ _ _ _ path _; do
		    echo "$mode ${path#./}"
	    done)
	# Debian's own places for the licence and the changelog.
	documents="usr/share/doc/$package_name/copyright
usr/share/doc/$package_name/changelog.gz"
	package_version=$(dpkg-deb -f "$package" Version) ||
	    fail "dpkg-deb cannot read the version of $package"
	;;
*.rpm)
	listing=$(rpm_query -lv) || fail "rpm cannot read $package"
	contents=$(printf '%s\n' "$listing" |
	    while read -r mode _ _ _ _ _ _ _ path _; do
		    echo "$mode ${path#/}"
	    done)
	# An RPM's changelog is in its header, not in a file.
	documents="usr/share/licenses/$package_name/LICENSE"
	package_version=$(rpm_query --queryformat '%{VERSION}') ||
	    fail "rpm cannot read the version of $package"
	changelog=$(rpm_query --changelog) ||
	    fail "rpm cannot read the changelog of $package"
	[ -n "$changelog" ] || fail "$package has no changelog"
	;;
*) fail "$package is neither a .deb nor an .rpm" ;;
esac

# Passes when the package lists the path with the given permissions.
has_entry()
{
	while read -r mode path; do
		if [ "$path" = "$2" ]; then
			[ "$mode" = "$1" ] || fail "$2 has mode $mode, not $1"
			return 0
		fi
	done <<END
$contents
END
	fail "$package does not hold $2"
}

# Every folder has the mode that Debian's and Fedora's policies give one,
# whatever the umask that the package was made under.
while read -r mode path; do
	case $mode in
	d*) [ "$mode" = drwxr-xr-x ] ||
	    fail "the folder ${path:-/} has mode $mode, not drwxr-xr-x" ;;
	esac
done <<END
$contents
END

for program in "$@"; do
	program_name=${program##*/}
	has_entry -rwxr-xr-x "usr/bin/$program_name"
	has_entry -rw-r--r-- "usr/share/man/man1/$program_name.1.gz"
done
# The SBOM, which sbom.sh checks, where both carry it.
documents="$documents usr/share/$package_name/$package_name.cdx.json"
for document in $documents; do
	has_entry -rw-r--r-- "$document"
done

# How CMake linked the programs (cmake/static_pie.cmake) tells whether they
# carry code of other packages linked in: a static PIE the C library and
# the C++ and GCC runtimes, static-runtimes the runtimes alone, and the
# usual link none. The package then names whose code that is, as the
# installed packages' sources with their exact versions: Debian's
# Built-Using, and the RPM's bundled() provides.
case $link in
static-pie | static-runtimes) carries=yes ;;
shared) carries=no ;;
esac

# The programs must have come out linked so. The shared libraries that a
# program loads are the values of its dynamic section's NEEDED entries,
# which readelf, having no form meant for programs to read, prints each
# in brackets on a line that names the entry's tag.
for program in "$@"; do
	dynamic=$(LC_ALL=C readelf -dW "$program") ||
	    fail "readelf cannot read $program"
	needed=$(printf '%s\n' "$dynamic" |
	    sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | paste -s -d ' ' -)
	# GCC's C++ runtime or LLVM's, with its ABI library.
	runtime=$(printf '%s\n' "$needed" | tr ' ' '\n' |
	    grep -E '^lib(stdc\+\+|c\+\+|c\+\+abi)[.]so([.]|$)' |
	    paste -s -d ' ' -)
	case $link in
	static-pie)
		[ -z "$needed" ] ||
		    fail "$program, a static PIE, loads $needed"
		;;
	static-runtimes)
		[ -z "$runtime" ] ||
		    fail "$program, which carries the runtimes, loads $runtime"
		;;
	shared)
		[ -n "$runtime" ] || fail "$program, linked the usual way," \
		    "loads no C++ runtime as a shared library"
		;;
	esac
done

case $package in
*.deb)
	named=$(dpkg-deb -f "$package" Built-Using | tr ',' '\n' |
	    sed -n 's/^ *\([^ ]*\) (= \([^)]*\))$/\1 \2/p')
	;;
*.rpm)
	named=$(rpm_query --provides |
	    sed -n 's/^bundled(\([^)]*\)) = \(.*\)$/\1 \2/p')
	;;
esac
# Only dpkg knows the sources to check them against.
if ! command -v dpkg-query >/dev/null 2>&1; then
	:
elif [ "$carries" = yes ]; then
	[ -n "$named" ] || fail "$package names none of the code its programs carry"
	# An installed package's source, or the one whose code a cross
	# toolchain's package says it was built from.
	sources=$(dpkg-query -W -f='${source:Package} ${source:Version}\n${Built-Using}\n' |
	    tr ',' '\n' | sed 's/^ *\([^ ]*\) (= \([^)]*\))$/\1 \2/')
	while read -r source version; do
		printf '%s\n' "$sources" | while read -r installed full; do
			[ "$installed" = "$source" ] || continue
			# The RPM gives the upstream version alone.
			case $full in
			"$version" | "$version"-* | *:"$version"-*) echo found ;;
			esac
		done | grep -q found ||
		    fail "$package names $source $version, which dpkg does not know"
	done <<END
$named
END
elif [ -n "$named" ]; then
	fail "$package names code linked in, but its programs link the runtime as a shared library: $named"
fi

# man-db complains about a locale it cannot set; that is no fault here.
LC_ALL=C.UTF-8
export LC_ALL

if [ "$root" = / ]; then
	case $package in
	*.deb) dpkg -i "$package" >/dev/null || fail "dpkg -i $package failed" ;;
	*) fail "only a .deb is installed on this machine, not $package" ;;
	esac
else
	rm -rf "$root"
	case $package in
	*.deb)
		dpkg-deb -x "$package" "$root" ||
		    fail "dpkg-deb -x $package failed"
		;;
	*.rpm)
		mkdir -p "$root"
		# cpio reads the archive from the pipe and makes the folders.
		(cd "$root" && rpm2cpio "$package" | cpio -idm --quiet) ||
		    fail "rpm2cpio $package | cpio failed"
		;;
	esac
fi
root=${root%/}
# The pages are looked up in the package's own folder of them, also when it
# is installed on this machine, where a copy of the programs installed from
# source would come first in man's usual search.
man_path=$root/usr/share/man

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# Runs a program on the given input and prints its status, standard output
# and standard error, so that two runs compare as one string.
run()
{
	status=0
	out=$(printf '%s' "$2" |
	    ${GRID_RUN_ON_TARGET:+"$GRID_RUN_ON_TARGET"} "$1" 2>"$errors") ||
	    status=$?
	printf 'status %s\n%s\nstderr\n' "$status" "$out"
	cat "$errors"
}

for program in "$@"; do
	program_name=${program##*/}
	installed=$root/usr/bin/$program_name

	for input in '3' '10' '11' ''; do
		built_run=$(run "$program" "$input")
		installed_run=$(run "$installed" "$input")
		[ "$installed_run" = "$built_run" ] ||
		    fail "$installed on \"$input\" differs from $program:" \
		    "$installed_run"
	done

	expected_page=$root/usr/share/man/man1/$program_name.1.gz
	found_page=$(man -M "$man_path" -w "$program_name") ||
	    fail "man does not find $program_name"
	[ "$found_page" = "$expected_page" ] ||
	    fail "man finds $found_page for $program_name, not $expected_page"

	shown=$(MANWIDTH=80 man -M "$man_path" -P cat \
	    "$program_name") || fail "man $program_name failed"
	heading=$(printf '%s\n' "$shown" | head -n 1)
	upper=$(printf '%s' "$program_name" | tr '[:lower:]' '[:upper:]')
	case $heading in
	"$upper(1) "*) ;;
	*) fail "man $program_name shows \"$heading\"" ;;
	esac
	# The footer opens with the package and its version, not groff's
	# "BSD"; what it ends with depends on groff's version.
	footer=$(printf '%s\n' "$shown" | sed '/^ *$/d' | tail -n 1)
	case $footer in
	"$package_name $package_version "*) ;;
	*) fail "man $program_name shows the footer \"$footer\", not" \
	    "\"$package_name $package_version\"" ;;
	esac
done
echo "$name: the programs, pages and texts of ${package##*/} are in place in $root, and the programs run as built"
