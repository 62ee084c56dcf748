#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the texts that the packages carry against the project: the Debian
# changelog and the RPM's %changelog hold the entries of CHANGELOG.md, entry
# by entry, each with the same version, day and changes, whose newest
# release is the project's version; and the Debian copyright file holds
# LICENSE's terms.
#
#   texts.sh VERSION RPM_RELEASE SOURCE_DIR
#
# Each changelog is read into the same plain form, compared as a whole: for
# each entry, newest first, a line "VERSION YYYY-MM-DD", then a line
# "- CHANGE" for each change with its wrapped lines joined, then an empty
# line. A line that fits no changelog's format is kept, marked, so that it
# shows in the difference. No standard tool writes one format from another,
# and dpkg-parsechangelog reads only the Debian one.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=texts.sh
# The days are read and written by date in the C locale's names.
LC_ALL=C
export LC_ALL
version=$1
release=$2
source_dir=$3
debian=$source_dir/packaging/debian
rpm_changelog=$source_dir/packaging/rpm/changelog
failed=0

# Reports a mismatch, led by the check's name, and goes on to the next
# check; the exit status tells whether there was any.
report()
{
	echo "$name: $*" >&2
	failed=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The awk function that the readers below share: ends the change being
# read, if any, with its white space made single spaces.
awk_flush='
function flush() {
	if (change != "") {
		gsub(/[ \t]+/, " ", change)
		print "- " change
	}
	change = ""
}'

# CHANGELOG.md: "## VERSION (YYYY-MM-DD)", then "- CHANGE" lines, wrapped
# lines indented; what comes before the first entry is its introduction.
markdown_entries()
{
	awk "$awk_flush"'
	/^## / {
		flush()
		if (entries++) print ""
		heading = substr($0, 4)
		if (sub(/ \(/, " ", heading) && sub(/\)$/, "", heading))
			print heading
		else
			print "unread heading: " $0
		next
	}
	!entries { next }
	/^- / { flush(); change = substr($0, 3); next }
	/^ +[^ ]/ && change != "" { change = change " " $0; next }
	/^$/ { flush(); next }
	{ flush(); print "unread line: " $0 }
	END { flush(); if (entries) print "" }
	' "$source_dir/CHANGELOG.md"
}

# packaging/debian/changelog, an entry at a time as dpkg-parsechangelog
# reads it: its Changes open with an empty line and the entry's heading,
# then "  * CHANGE" lines, wrapped lines indented further.
# Prints the field $2 of the entry $1 entries before the newest.
debian_field()
{
	dpkg-parsechangelog -l "$debian/changelog" --count 1 --offset "$1" -S "$2"
}

debian_entries()
{
	offset=0
	while :; do
		entry_version=$(debian_field "$offset" Version) || return 1
		[ -n "$entry_version" ] || break
		timestamp=$(debian_field "$offset" Timestamp) || return 1
		echo "$entry_version $(date -u -d "@$timestamp" '+%Y-%m-%d')"
		debian_field "$offset" Changes | awk "$awk_flush"'
		!heading { heading = ($0 != ""); next }
		/^\.$/ { flush(); next }
		/^  \* / { flush(); change = substr($0, 5); next }
		/^    +[^ ]/ && change != "" { change = change " " $0; next }
		{ flush(); print "unread line: " $0 }
		END { flush() }
		' || return 1
		echo
		offset=$((offset + 1))
	done
}

# packaging/rpm/changelog: "* Www Mmm DD YYYY NAME <ADDRESS> - VERSION-RELEASE",
# then "- CHANGE" lines, wrapped lines indented. The day is read back with
# date, which must give the same weekday.
rpm_entries()
{
	awk "$awk_flush"'
	/^\* / {
		flush()
		if (entries++) print ""
		if ($(NF - 1) == "-" && $NF ~ /-[^-]+$/) {
			sub(/-[^-]+$/, "", $NF)
			print "@", $2, $3, $4, $5, $NF
		} else
			print "unread heading: " $0
		next
	}
	/^- / { flush(); change = substr($0, 3); next }
	/^ +[^ ]/ && change != "" { change = change " " $0; next }
	/^$/ { flush(); next }
	{ flush(); print "unread line: " $0 }
	END { flush(); if (entries) print "" }
	' "$rpm_changelog" | while IFS= read -r line; do
		case $line in
		"@ "*)
			# shellcheck disable=SC2086 # the words are wanted apart
			set -- $line
			day=$(date -u -d "$3 $4 $5" '+%Y-%m-%d') &&
			    [ "$(date -u -d "$day" '+%a %b %d %Y')" = "$2 $3 $4 $5" ] ||
			    day="unread day: $2 $3 $4 $5"
			echo "$6 $day"
			;;
		*) printf '%s\n' "$line" ;;
		esac
	done
}

markdown_entries >"$work/CHANGELOG.md"
debian_entries >"$work/debian" || {
	echo "$name: dpkg-parsechangelog cannot read $debian/changelog" >&2
	exit 1
}
rpm_entries >"$work/rpm"

newest=$(sed -n '1s/ .*//p' "$work/CHANGELOG.md")
[ "$newest" = "$version" ] ||
    report "CHANGELOG.md's newest release is \"$newest\", not the project's" \
    "version $version"

for changelog in debian rpm; do
	if ! cmp -s "$work/CHANGELOG.md" "$work/$changelog"; then
		report "packaging/$changelog/changelog does not hold the entries" \
		    "of CHANGELOG.md:"
		(cd "$work" && diff -u CHANGELOG.md "$changelog") >&2 || true
	fi
done

# The newest RPM entry is of the release that the RPM is made as.
rpm_heading=$(sed -n '1p' "$rpm_changelog")
case $rpm_heading in
*" - $version-$release") ;;
*) report "packaging/rpm/changelog begins \"$rpm_heading\", not ending" \
    "\"- $version-$release\"" ;;
esac

# The licence's terms, from its first paragraph after the copyright line,
# as DEP-5 writes them: each line indented by a space, an empty one as ".".
terms=$(sed -n '/^Copyright/,$p' "$source_dir/LICENSE" | sed '1,2d')
copyright_terms=$(sed -n '/^License: Expat$/,/^[^ ]/p' "$debian/copyright" |
    sed '1d; /^[^ ]/d; s/^ //; s/^\.$//')
[ "$copyright_terms" = "$terms" ] ||
    report "$debian/copyright does not hold the terms of LICENSE"

exit "$failed"
