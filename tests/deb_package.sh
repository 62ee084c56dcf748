#!/bin/sh
# Checks the Debian package: it holds both programs and both manual pages
# where a user looks for them, and once in place the programs run as built
# and man finds their pages by name.
#
#   deb_package.sh PACKAGE ROOT PROGRAM...
#
# PACKAGE is the .deb, or a folder that holds exactly one. With ROOT /, the
# package is installed on this machine with dpkg -i; any other ROOT is a
# scratch folder that it is unpacked into. Each PROGRAM is a built program
# that the package's copy of it must behave like. If GRID_RUN_ON_TARGET is
# set and not empty, it names a launcher that both copies run through, as in
# "$GRID_RUN_ON_TARGET PROGRAM".
set -eu

name=deb_package.sh
package=$1
root=$2
shift 2

fail()
{
	echo "$name: $*" >&2
	exit 1
}

if [ -d "$package" ]; then
	found=
	for deb in "$package"/*.deb; do
		[ -e "$deb" ] || fail "no .deb in $package"
		[ -z "$found" ] || fail "more than one .deb in $package"
		found=$deb
	done
	package=$found
fi

contents=$(dpkg-deb -c "$package") || fail "dpkg-deb cannot read $package"

# Passes when the package lists the path with the given permissions.
has_entry()
{
	while read -r mode _ _ _ _ path _; do
		if [ "$path" = "./$2" ]; then
			[ "$mode" = "$1" ] || fail "$2 has mode $mode, not $1"
			return 0
		fi
	done <<END
$contents
END
	fail "$package does not hold $2"
}

for program in "$@"; do
	program_name=${program##*/}
	has_entry -rwxr-xr-x "usr/bin/$program_name"
	has_entry -rw-r--r-- "usr/share/man/man1/$program_name.1"
done

# man-db complains about a locale it cannot set; that is no fault here.
LC_ALL=C.UTF-8
export LC_ALL

if [ "$root" = / ]; then
	dpkg -i "$package" >/dev/null || fail "dpkg -i $package failed"
	man_path=
else
	rm -rf "$root"
	dpkg-deb -x "$package" "$root" || fail "dpkg-deb -x $package failed"
	man_path=$root/usr/share/man
fi
root=${root%/}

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

	expected_page=$root/usr/share/man/man1/$program_name.1
	found_page=$(man ${man_path:+-M "$man_path"} -w "$program_name") ||
	    fail "man does not find $program_name"
	[ "$found_page" = "$expected_page" ] ||
	    fail "man finds $found_page for $program_name, not $expected_page"

	shown=$(MANWIDTH=80 man ${man_path:+-M "$man_path"} -P cat \
	    "$program_name") || fail "man $program_name failed"
	heading=$(printf '%s\n' "$shown" | head -n 1)
	upper=$(printf '%s' "$program_name" | tr '[:lower:]' '[:upper:]')
	case $heading in
	"$upper(1) "*) ;;
	*) fail "man $program_name shows \"$heading\"" ;;
	esac
done
