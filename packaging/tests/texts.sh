#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the texts that package_texts.cmake made for the packages against
# what it made them from: CHANGELOG.md's newest release is the project's
# version; the Debian changelog, which dpkg-parsechangelog must read
# without a warning, and the RPM's %changelog hold the entries of
# CHANGELOG.md, entry by entry, each with the same version, day and
# changes, and the weekday that goes with the day; each Debian entry is
# later than the one before it, as lintian asks; the newest RPM entry is of
# the release that the RPM is made as; and the Debian copyright file holds
# LICENSE's copyright holder and terms.
#
#   texts.sh VERSION RPM_RELEASE SOURCE_DIR DEBIAN_CHANGELOG RPM_CHANGELOG DEBIAN_COPYRIGHT
#
# Each changelog is read into the same plain form, compared as a whole: for
# each entry, newest first, a line "VERSION YYYY-MM-DD", then a line
# "- CHANGE" for each change with its wrapped lines joined, then an empty
# line. A line that fits no package changelog's format is kept, marked, so
# that it shows in the difference; a day is read back with date, which
# must write it with the same weekday. CHANGELOG.md's own form needs no
# such check: package_texts.cmake stops at a line that it cannot read.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=texts.sh
# The days are read and written by date in the C locale's names.
LC_ALL=C
export LC_ALL
if [ $# -ne 6 ]; then
	echo "usage: $name VERSION RPM_RELEASE SOURCE_DIR DEBIAN_CHANGELOG" \
	    "RPM_CHANGELOG DEBIAN_COPYRIGHT" >&2
	exit 2
fi
version=$1
release=$2
source_dir=$3
debian_changelog=$4
rpm_changelog=$5
debian_copyright=$6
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

# Prints YYYY-MM-DD for the day that WRITTEN names, where date reads the
# time from TIME_WORDS and writes it in FORMAT as WRITTEN; otherwise
# WRITTEN, marked.
#
#   written_day TIME_WORDS FORMAT WRITTEN
written_day()
{
	day=$(date -u -d "$1" '+%Y-%m-%d' 2>/dev/null) &&
	    [ "$(date -u -d "$1" "$2")" = "$3" ] ||
	    day="unread day: $3"
	printf '%s\n' "$day"
}

# CHANGELOG.md: "## VERSION (YYYY-MM-DD)", then "- CHANGE" lines, wrapped
# lines indented; what comes before the first entry is its introduction.
markdown_entries()
{
	awk "$awk_flush"'
	/^## / {
		flush()
		if (entries++) print ""
		heading = substr($0, 4)
		sub(/ \(/, " ", heading)
		sub(/\)$/, "", heading)
		print heading
		next
	}
	!entries { next }
	/^- / { flush(); change = substr($0, 3); next }
	/^[ \t]+[^ \t]/ { change = change " " $0; next }
	{ flush() }
	END { flush(); if (entries) print "" }
	' "$source_dir/CHANGELOG.md"
}

# Prints the field $2 of the Debian changelog's entry $1 entries before the
# newest, keeping dpkg-parsechangelog's warnings.
debian_field()
{
	dpkg-parsechangelog -l "$debian_changelog" --count 1 --offset "$1" \
	    -S "$2" 2>>"$work/dpkg-parsechangelog.warnings"
}

# The Debian changelog, an entry at a time as dpkg-parsechangelog reads it:
# its Changes open with an empty line and the entry's heading, then
# "  * CHANGE" lines, wrapped lines indented further; its Date is
# "Www, DD Mmm YYYY HH:MM:SS +0000". An entry whose Timestamp is not
# before that of the one above it is reported in $work/debian.unordered.
debian_entries()
{
	offset=0
	newer=
	while :; do
		entry_version=$(debian_field "$offset" Version) || return 1
		[ -n "$entry_version" ] || break
		entry_date=$(debian_field "$offset" Date) || return 1
		timestamp=$(debian_field "$offset" Timestamp) || return 1
		if [ -n "$newer" ] && [ "$timestamp" -ge "$newer" ]; then
			echo "$entry_version at $timestamp" >>"$work/debian.unordered"
		fi
		newer=$timestamp
		# shellcheck disable=SC2086 # the words are wanted apart
		set -- $entry_date
		echo "$entry_version $(written_day "${2-} ${3-} ${4-} ${5-}" \
		    '+%a, %d %b %Y %T +0000' "$entry_date")"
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

# The RPM's %changelog: "* Www Mmm DD YYYY NAME <ADDRESS> - VERSION-RELEASE",
# then "- CHANGE" lines, wrapped lines indented, each % written %% as
# rpmbuild would expand it otherwise.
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
	{
		unescaped = $0
		gsub(/%%/, "", unescaped)
		if (unescaped ~ /%/) {
			flush()
			print "unread line, a % not written %%: " $0
			next
		}
		gsub(/%%/, "%")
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
			echo "$6 $(written_day "$3 $4 $5" '+%a %b %d %Y' \
			    "$2 $3 $4 $5")"
			;;
		*) printf '%s\n' "$line" ;;
		esac
	done
}

markdown_entries >"$work/CHANGELOG.md"
debian_entries >"$work/debian" || {
	echo "$name: dpkg-parsechangelog cannot read $debian_changelog" >&2
	exit 1
}
rpm_entries >"$work/rpm"

newest=$(sed -n '1s/ .*//p' "$work/CHANGELOG.md")
[ "$newest" = "$version" ] ||
    report "CHANGELOG.md's newest release is \"$newest\", not the project's" \
    "version $version"

if [ -s "$work/debian.unordered" ]; then
	report "$debian_changelog has entries no later than the one above them:"
	cat "$work/debian.unordered" >&2
fi
if [ -s "$work/dpkg-parsechangelog.warnings" ]; then
	report "dpkg-parsechangelog warns about $debian_changelog:"
	cat "$work/dpkg-parsechangelog.warnings" >&2
fi
for changelog in "debian $debian_changelog" "rpm $rpm_changelog"; do
	read_form=${changelog%% *}
	if ! cmp -s "$work/CHANGELOG.md" "$work/$read_form"; then
		report "${changelog#* } does not hold the entries of CHANGELOG.md:"
		(cd "$work" && diff -u CHANGELOG.md "$read_form") >&2 || true
	fi
done

# The newest RPM entry is of the release that the RPM is made as.
rpm_heading=$(sed -n '1p' "$rpm_changelog")
case $rpm_heading in
*" - $version-$release") ;;
*) report "$rpm_changelog begins \"$rpm_heading\", not ending" \
    "\"- $version-$release\"" ;;
esac

# The licence's holder, from its copyright line, and its terms, from its
# first paragraph after that line, as DEP-5 writes them: each line indented
# by a space, an empty one as ".".
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
copyright_holder=$(sed -n 's/^Copyright: //p' "$debian_copyright")
[ "$copyright_holder" = "$holder" ] ||
    report "$debian_copyright names \"$copyright_holder\", not LICENSE's" \
    "\"$holder\""
terms=$(sed -n '/^Copyright/,$p' "$source_dir/LICENSE" |
    sed '1,2d; s/^$/./; s/^/ /')
copyright_terms=$(sed -n '/^License: Expat$/,/^[^ ]/p' "$debian_copyright" |
    sed '1d; /^[^ ]/d')
[ "$copyright_terms" = "$terms" ] ||
    report "$debian_copyright does not hold the terms of LICENSE"

exit "$failed"
