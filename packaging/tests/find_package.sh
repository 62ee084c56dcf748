# Sourced by the package checks, which set name to their own.

# Reports what went wrong, led by the check's name, and fails.
fail()
{
	echo "$name: $*" >&2
	exit 1
}

# Prints the package that $1 names: $1 itself, or the one .deb or .rpm in
# the folder $1.
find_package()
{
	if [ ! -d "$1" ]; then
		printf '%s\n' "$1"
		return 0
	fi
	found=
	for file in "$1"/*.deb "$1"/*.rpm; do
		[ -e "$file" ] || continue
		[ -z "$found" ] || fail "more than one package in $1"
		found=$file
	done
	[ -n "$found" ] || fail "no .deb or .rpm in $1"
	printf '%s\n' "$found"
}
