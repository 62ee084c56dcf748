#!/bin/sh
# Checks the texts that the packages carry against the project: the Debian
# changelog reads back with dpkg-parsechangelog and its newest release is
# the project's version; the RPM's %changelog and CHANGELOG.md name the same
# release on the same day; and the Debian copyright file holds LICENSE's
# terms.
#
#   texts.sh VERSION RPM_RELEASE SOURCE_DIR
set -eu

name=texts.sh
version=$1
release=$2
source_dir=$3
debian=$source_dir/packaging/debian
failed=0

# Reports a mismatch, led by the check's name, and goes on to the next
# check; the exit status tells whether there was any.
report()
{
	echo "$name: $*" >&2
	failed=1
}

field()
{
	dpkg-parsechangelog -l "$debian/changelog" -S "$1"
}

if ! debian_version=$(field Version) || ! timestamp=$(field Timestamp); then
	echo "$name: dpkg-parsechangelog cannot read $debian/changelog" >&2
	exit 1
fi
[ "$debian_version" = "$version" ] ||
    report "$debian/changelog: the newest release is $debian_version," \
    "the project's version $version"

# The newest entry's heading, "* Sun Dec 20 2026 NAME <ADDRESS> - V-R".
rpm_heading=$(sed -n '1p' "$source_dir/packaging/rpm/changelog")
rpm_day=$(date -u -d "@$timestamp" '+%a %b %d %Y')
case $rpm_heading in
"* $rpm_day "*" - $version-$release") ;;
*) report "packaging/rpm/changelog begins \"$rpm_heading\", not with" \
    "\"* $rpm_day\" and ending \"- $version-$release\"" ;;
esac

day=$(date -u -d "@$timestamp" '+%Y-%m-%d')
heading=$(grep -m 1 '^## ' "$source_dir/CHANGELOG.md") || heading=
[ "$heading" = "## $version ($day)" ] ||
    report "CHANGELOG.md's newest release is \"$heading\", not" \
    "\"## $version ($day)\""

# The licence's terms, from its first paragraph after the copyright line,
# as DEP-5 writes them: each line indented by a space, an empty one as ".".
terms=$(sed -n '/^Copyright/,$p' "$source_dir/LICENSE" | sed '1,2d')
copyright_terms=$(sed -n '/^License: Expat$/,/^[^ ]/p' "$debian/copyright" |
    sed '1d; /^[^ ]/d; s/^ //; s/^\.$//')
[ "$copyright_terms" = "$terms" ] ||
    report "$debian/copyright does not hold the terms of LICENSE"

exit "$failed"
