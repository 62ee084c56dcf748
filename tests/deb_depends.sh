#!/bin/sh
# Checks the Debian package's control fields against the programs as they
# are linked: its architecture is the one the programs are built for, and
# it depends on the package of every shared library they need and on no
# other package, so on nothing when they need none.
#
#   deb_depends.sh READELF PACKAGE PROGRAM...
#
# READELF is a readelf that reads the programs; PACKAGE is the .deb, or a
# folder that holds exactly one.
set -eu

name=deb_depends.sh
readelf=$1
package=$2
shift 2

fail()
{
	echo "$name: $*" >&2
	exit 1
}

. "$(dirname "$0")/find_package.sh"
package=$(find_package "$package") || exit 1

architecture=$(dpkg-deb -f "$package" Architecture) ||
    fail "dpkg-deb cannot read $package"
depends=$(dpkg-deb -f "$package" Depends)

# The Debian architecture of an ELF file, by the machine that readelf names
# in its header.
debian_architecture()
{
	header=$("$readelf" -h "$1") || fail "$readelf cannot read $1"
	machine=$(printf '%s\n' "$header" | sed -n 's/^ *Machine: *//p')
	case $machine in
	'Advanced Micro Devices X86-64') echo amd64 ;;
	AArch64) echo arm64 ;;
	'IBM S/390') echo s390x ;;
	*) fail "$1 is built for $machine, which this check does not know" ;;
	esac
}

# The Debian package that holds a shared library of the target system.
library_package()
{
	case $1 in
	libc.so.6 | libm.so.6 | libpthread.so.0 | libdl.so.2 | librt.so.1)
		echo libc6 ;;
	libgcc_s.so.1) echo libgcc-s1 ;;
	libstdc++.so.6) echo libstdc++6 ;;
	*) fail "no package is known for $1" ;;
	esac
}

# The packages that the package depends on, whatever versions, one a line.
depended=$(printf '%s\n' "$depends" | tr ',' '\n' |
    sed 's/^ *//; s/[ (].*//; /^$/d')

# The packages of the libraries that the programs need, one a line.
wanted=
for program in "$@"; do
	program_architecture=$(debian_architecture "$program")
	[ "$architecture" = "$program_architecture" ] ||
	    fail "$package is for $architecture, $program for" \
	    "$program_architecture"

	dynamic=$("$readelf" -d "$program") || fail "$readelf cannot read $program"
	needed=$(printf '%s\n' "$dynamic" |
	    sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\].*/\1/p')
	for library in $needed; do
		dependency=$(library_package "$library")
		printf '%s\n' "$depended" | grep -qxF "$dependency" ||
		    fail "$program needs $library, but $package does not depend" \
		    "on $dependency: Depends: $depends"
		wanted="$wanted$dependency
"
	done
done

for dependency in $depended; do
	printf '%s' "$wanted" | grep -qxF "$dependency" ||
	    fail "$package depends on $dependency, which the programs do not" \
	    "need: Depends: $depends"
done
