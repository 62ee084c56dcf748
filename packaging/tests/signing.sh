#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the checks that tools/release makes before it builds, case by
# case, each with tools/release --check, which makes them and builds
# nothing, in a scratch git repository with a throwaway keyring: the
# releaser's key, another one, two keys of one user id, one that has
# expired, and one that signed a tag and was then thrown away.
#
# The repository holds copies of what the checks read, with a
# CMakeLists.txt and a CHANGELOG.md of its own: a commit of each version,
# each with the kind of tag that its cases need, one after a tag with no
# new version, and one whose changelog lags behind its version. Each case
# starts from build/dist/ holding no release, an unsigned one or a signed
# one, and must exit with the status that it says; where it refuses, it
# must give on stderr its own reason, not that of a check made before the
# one that the case is about, and where a tag is to be made again, the git
# tag command that mends it, signed where --sign is given; and end on a
# line that says that nothing is released. Whatever it does, it must leave
# build/dist/ as it found it, make no build/release-work/ and leave TMPDIR
# empty.
#
#   signing.sh SOURCE_DIR CMAKE
#
# SOURCE_DIR holds the project's sources, whose tools/release is checked;
# CMAKE is cmake, which tools/release takes from the path, put first on it.
# git, gpg and gpgconf are taken from the path; gpg-agent is started and
# stopped again in the keyring's folder.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=signing.sh
if [ $# -ne 2 ]; then
	echo "usage: $name SOURCE_DIR CMAKE" >&2
	exit 2
fi
# The cases run in folders of their own.
case $1 in
/*) source_dir=$1 ;;
*) source_dir=$PWD/$1 ;;
esac
case $2 in
/*) cmake=$2 ;;
*) cmake=$PWD/$2 ;;
esac
failed=0
cases=0

# Reports what went wrong, led by the check's name, and fails.
fail()
{
	echo "$name: $*" >&2
	exit 1
}

# Reports a case's fault, led by the check's name, and goes on to the next
# check; the exit status tells whether there was any.
report()
{
	echo "$name: $*" >&2
	failed=1
}

[ -x "$source_dir/tools/release" ] ||
    fail "$source_dir/tools/release is not a program to run"
[ -x "$cmake" ] || fail "$cmake is not a program to run"
PATH=$(dirname "$cmake"):$PATH

gnupghome=
work=
cleanup()
{
	if [ -n "$gnupghome" ]; then
		GNUPGHOME=$gnupghome gpgconf --kill all || true
	fi
	rm -rf "$work" "$gnupghome"
}
trap cleanup EXIT
# A signal, a closed pipe among them, otherwise ends the shell without the
# EXIT trap, leaving the agent running.
trap 'exit 1' HUP INT PIPE TERM
# gpg-agent's socket is made in GNUPGHOME, and a socket's path may be no
# longer than about 107 bytes; TMPDIR may be long, and hold spaces, so the
# keyring is made under /tmp, with the short name that mktemp gives it.
gnupghome=$(mktemp -d /tmp/grid-programs-gnupg.XXXXXX)
chmod 700 "$gnupghome"
# tools/release refuses a path with a blank, which TMPDIR may hold; so the
# cases' repository is made under /tmp too, and only the case that is about
# such a path has one.
work=$(mktemp -d /tmp/grid-programs-release.XXXXXX)
GNUPGHOME=$gnupghome
HOME=$work
export GNUPGHOME HOME

# Neither the user's git settings nor a repository that this runs in, as
# from a hook, may reach the scratch repository; nor may git look for a
# repository above the scratch folder, where it may find the project's.
for variable in $(git rev-parse --local-env-vars); do
	unset "$variable"
done
GIT_CONFIG_NOSYSTEM=1
GIT_CONFIG_GLOBAL=/dev/null
GIT_CEILING_DIRECTORIES=$work
export GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_CEILING_DIRECTORIES

# Runs a step of the setup, with what it says kept to show if it fails, as
# the cases mean nothing without it.
setup()
{
	"$@" </dev/null >"$work/setup.log" 2>&1 || {
		cat "$work/setup.log" >&2
		fail "cannot set the cases up: $*"
	}
}

# Makes a key for signing, without a passphrase, of the user NAME
# <NAME@example.org>, which expires at EXPIRY as gpg's --quick-generate-key
# takes it, with gpg's options OPTION.
#
#   new_key NAME EXPIRY [OPTION...]
new_key()
{
	key_name=$1
	expiry=$2
	shift 2
	setup gpg --batch --pinentry-mode loopback --passphrase '' "$@" \
	    --quick-generate-key "$key_name <$key_name@example.org>" ed25519 sign \
	    "$expiry"
}

# Prints the fingerprint of each key of the user NAME@example.org, one a
# line, in the order that gpg lists them; gpg writes a key's fingerprint in
# the C locale's form with --with-colons, on the "fpr" line after its "pub"
# line.
#
#   fingerprints NAME
fingerprints()
{
	LC_ALL=C gpg --batch --with-colons --list-keys "$1@example.org" \
	    2>"$work/setup.log" | awk -F : '$1 == "pub" { primary = 1; next }
	    primary && $1 == "fpr" { print $10 } { primary = 0 }'
}

new_key releaser never
new_key other never
new_key gone never
# Two keys of one user id, which gpg makes only when told --yes.
new_key twin never
new_key twin never --yes
# Made as of 2020, to last a day: gpg lists its secret key, but git
# verify-tag does not accept a signature that it made while it was valid.
new_key expired 1d --faked-system-time 20200101T000000
# A key that is revoked once it has signed a tag, by the revocation
# certificate that gpg keeps for each key it makes; and one made as of
# 2020, which signs a tag then with a signature that lasts a day.
new_key revoked never
new_key ancient never --faked-system-time 20200101T000000
# A key with a passphrase, which signs a tag through a gpg that git runs
# with the passphrase given; gpg-agent then forgets it, so that the key
# cannot sign unattended, as a release signs.
setup gpg --batch --pinentry-mode loopback --passphrase secret \
    --quick-generate-key "locked <locked@example.org>" ed25519 sign never
cat >"$work/gpg-locked" <<'END'
#!/bin/sh
exec gpg --pinentry-mode loopback --passphrase secret "$@"
END
setup chmod 755 "$work/gpg-locked"
# gpg's --local-user takes the first key that a name matches, so the twin
# that gpg lists first signs a tag, which a check of the signer against
# that key alone would wrongly accept.
twins=$(fingerprints twin)
# shellcheck disable=SC2086 # the fingerprints hold no blanks
set -- $twins
[ $# -eq 2 ] || {
	cat "$work/setup.log" >&2
	fail "gpg lists $# keys of twin@example.org, not 2"
}
twin=$1

# Initialises a scratch repository in the folder $1, whose commits and
# tags are the releaser's, signed only when told.
new_repo()
{
	setup git -c init.defaultBranch=main init -q "$1"
	setup git -C "$1" config user.name Releaser
	setup git -C "$1" config user.email releaser@example.org
	setup git -C "$1" config commit.gpgSign false
	setup git -C "$1" config tag.gpgSign false
}

# The cases' repository. Its first commit, of 90.1.0, holds copies of the
# files that tools/release's checks read; each commit writes project() of
# its version in the multi-line form of the project's own CMakeLists.txt,
# and most add their entry to the changelog, in the form that
# package_texts.cmake reads. A branch names each commit for the table. The
# versions are far from the project's own, which version_once would
# otherwise find here when the project reaches them.
release=$work/release
new_repo "$release"
for file in tools/release tools/shell-helpers.sh \
    packaging/package_texts.cmake LICENSES/MIT.txt; do
	setup mkdir -p "$release/$(dirname "$file")"
	setup cp "$source_dir/$file" "$release/$file"
done
# The copy runs, and is committed so, whatever the umask.
setup chmod 755 "$release/tools/release"
echo 'The release checks.' >"$release/README"
setup git -C "$release" add .
: >"$work/entries"

# Gives project() the version $1 and, unless $2 is -, the changelog a
# newest entry of version $2, of the day $4 or 2026-12-20, and commits them
# as the branch $3.
#
#   commit_version VERSION ENTRY BRANCH [DAY]
commit_version()
{
	cat >"$release/CMakeLists.txt" <<END
project(
    grid-programs
    VERSION $1
    DESCRIPTION "The release checks' own project"
    LANGUAGES CXX
)
END
	if [ "$2" != - ]; then
		{
			printf '## %s (%s)\n\n- Release %s.\n\n' "$2" "${4:-2026-12-20}" "$2"
			cat "$work/entries"
		} >"$work/entries.new"
		mv "$work/entries.new" "$work/entries"
		{
			printf '# Changelog\n\nThe newest first.\n\n'
			cat "$work/entries"
		} >"$release/CHANGELOG.md"
	fi
	setup git -C "$release" add CMakeLists.txt CHANGELOG.md
	setup git -C "$release" commit -q -m "Version $1"
	setup git -C "$release" branch "$3"
}

commit_version 90.1.0 90.1.0 plain
setup git -C "$release" tag -a -m 'grid-programs 90.1.0' v90.1.0
commit_version 90.2.0 90.2.0 signed
setup git -C "$release" tag -u releaser@example.org -m 'grid-programs 90.2.0' \
    v90.2.0
echo 'A change after 90.2.0.' >>"$release/README"
setup git -C "$release" commit -q -a -m 'A change after 90.2.0'
setup git -C "$release" branch moved
commit_version 90.3.0 90.3.0 light
setup git -C "$release" tag v90.3.0
commit_version 90.4.0 90.4.0 untagged
commit_version 90.5.0 - stale
setup git -C "$release" tag -a -m 'grid-programs 90.5.0' v90.5.0
commit_version 90.6.0 90.6.0 other
setup git -C "$release" tag -u other@example.org -m 'grid-programs 90.6.0' \
    v90.6.0

# v90.7.0 is the releaser's signature over a message that is not the one
# signed. git verify-tag accepts the tag as it was signed, so that it is
# the change of the message alone that it is to refuse.
commit_version 90.7.0 90.7.0 bad
setup git -C "$release" tag -u releaser@example.org -m 'grid-programs 90.7.0' \
    v90.7.0
setup git -C "$release" verify-tag v90.7.0
git -C "$release" cat-file tag v90.7.0 >"$work/tag" ||
    fail "cannot read the tag v90.7.0"
sed 's/^grid-programs 90\.7\.0$/grid-programs 90.7.1/' "$work/tag" \
    >"$work/bad-tag"
! cmp -s "$work/tag" "$work/bad-tag" ||
    fail "cannot change the message of the tag v90.7.0"
bad=$(git -C "$release" mktag <"$work/bad-tag") ||
    fail "cannot make a tag with a bad signature"
setup git -C "$release" update-ref refs/tags/v90.7.0 "$bad"
! git -C "$release" verify-tag v90.7.0 >/dev/null 2>&1 ||
    fail "git verify-tag accepts the tag v90.7.0, whose message was changed"

# The key that signed v90.8.0 is thrown away; gpg deletes a key in batch
# mode only when given its fingerprint.
commit_version 90.8.0 90.8.0 gone
setup git -C "$release" tag -u gone@example.org -m 'grid-programs 90.8.0' \
    v90.8.0
gone=$(fingerprints gone)
[ -n "$gone" ] || {
	cat "$work/setup.log" >&2
	fail "cannot find the fingerprint of gone@example.org"
}
setup gpg --batch --yes --delete-secret-and-public-key "$gone"

commit_version 90.9.0 90.9.0 twin
setup git -C "$release" tag -u "$twin" -m 'grid-programs 90.9.0' v90.9.0

# The expired key signs v90.10.0 as of the day that it was valid, through
# a gpg that git runs with that time.
commit_version 90.10.0 90.10.0 expired
cat >"$work/gpg-2020" <<'END'
#!/bin/sh
exec gpg --faked-system-time 20200101T120000 "$@"
END
setup chmod 755 "$work/gpg-2020"
setup git -C "$release" -c gpg.program="$work/gpg-2020" \
    tag -u expired@example.org -m 'grid-programs 90.10.0' v90.10.0

commit_version 90.11.0 90.11.0 locked
setup git -C "$release" -c gpg.program="$work/gpg-locked" \
    tag -u locked@example.org -m 'grid-programs 90.11.0' v90.11.0
setup gpgconf --reload gpg-agent

commit_version 90.12.0 90.12.0 revoked
setup git -C "$release" tag -u revoked@example.org -m 'grid-programs 90.12.0' \
    v90.12.0
revoked=$(fingerprints revoked)
sed 's/^:-----BEGIN/-----BEGIN/' "$gnupghome/openpgp-revocs.d/$revoked.rev" \
    >"$work/revoked.rev"
setup gpg --batch --import "$work/revoked.rev"
commit_version 90.13.0 90.13.0 lapsed
cat >"$work/gpg-lapsed" <<'END'
#!/bin/sh
exec gpg --faked-system-time 20200101T120000 --default-sig-expire 1d "$@"
END
setup chmod 755 "$work/gpg-lapsed"
setup git -C "$release" -c gpg.program="$work/gpg-lapsed" \
    tag -u ancient@example.org -m 'grid-programs 90.13.0' v90.13.0
# v90.14.0's entry is dated a day before the one that it follows; no
# commit comes after it, as its changelog would hold the fault too.
commit_version 90.14.0 90.14.0 misdated 2026-12-19
setup git -C "$release" tag -a -m 'grid-programs 90.14.0' v90.14.0

# The releases that build/dist/ may hold, each as a case starts it.
for kind in unsigned signed; do
	mkdir "$work/dist-$kind"
	echo 'An older release.' >"$work/dist-$kind/grid-programs-89.9.0.tar.gz"
	echo 'Its checksums.' >"$work/dist-$kind/SHA256SUMS"
done
echo 'Its signature.' >"$work/dist-signed/SHA256SUMS.asc"
echo 'Its signature.' >"$work/dist-signed/grid-programs-89.9.0.tar.gz.asc"
release_dist=$release/build/dist
scratch=$work/tmp

# Runs tools/release --check as a line of the table says, and reports each
# way in which what it does is wrong.
#
#   release_case COMMIT DIST KEY EXTRA OUTCOME TITLE REASON
release_case()
{
	commit=$1
	dist_kind=$2
	key=$3
	extra=$4
	outcome=$5
	title=$6
	reason=$7
	cases=$((cases + 1))

	dir=$release
	case $extra in
	- | edited | --*) ;;
	GIT_DIR) value=$release/.git ;;
	GIT_INDEX_FILE) value=$release/.git/index ;;
	inside) dir=$release/archived ;;
	outside) dir=$work/outside ;;
	spaced) dir="$work/a clone" ;;
	locked) ;;
	*) fail "$title: no EXTRA $extra in the table" ;;
	esac
	case $outcome in
	checked | usage) [ "$reason" = - ] ||
	    fail "$title: a REASON for an outcome that refuses nothing" ;;
	refused | retag) [ "$reason" != - ] ||
	    fail "$title: no REASON for a refusal" ;;
	esac
	case $outcome in
	checked) expected=0 ;;
	refused | retag) expected=1 ;;
	usage) expected=2 ;;
	*) fail "$title: no outcome $outcome" ;;
	esac
	setup git -C "$release" checkout -q -f --detach "$commit"
	rm -rf "$release/build" "$scratch"
	mkdir "$scratch"
	case $dist_kind in
	none) ;;
	unsigned | signed)
		mkdir "$release/build"
		cp -R "$work/dist-$dist_kind" "$release_dist"
		;;
	*) fail "$title: no release $dist_kind" ;;
	esac
	# A release's tarball holds the commit's files as git archive gives
	# them. Run from a folder inside the repository, they find it through
	# git, at the same commit, so that only the check of the folder has
	# cause to refuse them.
	if [ "$extra" = spaced ]; then
		rm -rf "$dir"
		setup git clone -q "$release" "$dir"
		setup git -C "$dir" checkout -q --detach "$commit"
	elif [ "$dir" != "$release" ]; then
		setup git -C "$release" archive --output="$work/archive.tar" \
		    "$commit"
		rm -rf "$dir"
		setup mkdir "$dir"
		setup tar -x -f "$work/archive.tar" -C "$dir"
	fi
	# Every case only checks, so that none builds a release even where
	# tools/release is wrong.
	set -- --check
	[ "$key" = - ] || set -- "$@" --sign "$key@example.org"
	case $extra in
	--*) set -- "$@" "$extra" ;;
	esac

	status=0
	(
		cd "$dir"
		case $extra in
		edited) echo 'A change of the work tree.' >>README ;;
		GIT_*) export "$extra=$value" ;;
		# Another release holds the lock, as the release takes it.
		locked) mkdir -p build && exec 8>build/release.lock && flock -n 8 ;;
		esac
		TMPDIR=$scratch exec tools/release "$@"
	) </dev/null >"$work/out" 2>"$work/err" || status=$?
	if [ "$status" -ne "$expected" ]; then
		report "$title: exits with status $status, not $expected"
		cat "$work/out" "$work/err" >&2
	fi
	if [ "$expected" -ne 0 ] && [ ! -s "$work/err" ]; then
		report "$title: refuses without saying why on stderr"
	fi
	# A refusal ends on the release's own line, which says what is held.
	if [ "$expected" -eq 1 ] && ! tail -n 1 "$work/err" |
	    grep -q '^release: .*; nothing is released, and build/dist/ \(still holds\|holds no release\)'; then
		report "$title: does not end on a line that says that nothing is" \
		    "released and what build/dist/ holds"
	fi
	# A check made before the one that the case is about refuses too, and
	# would hide that check's fault, but not with that check's own words.
	if [ "$reason" != - ] && ! grep -qF -e "$reason" "$work/err"; then
		report "$title: does not refuse with \"$reason\":"
		cat "$work/err" >&2
	fi
	# With --sign, the tag that mends it is to be signed by KEY.
	if [ "$outcome" = retag ]; then
		mend='git tag -f -a'
		[ "$key" = - ] || mend="git tag -f -s -u $key@example.org"
		grep -qF -e "$mend" "$work/err" ||
		    report "$title: does not say which git tag command mends" \
		    "it, $mend"
	fi

	if [ "$dist_kind" = none ]; then
		[ ! -e "$release_dist" ] || report "$title: makes $release_dist"
	elif ! diff -r "$work/dist-$dist_kind" "$release_dist" >&2; then
		report "$title: changes the $dist_kind release in $release_dist"
	fi
	[ ! -e "$release/build/release-work" ] ||
	    report "$title: makes $release/build/release-work"
	if [ "$dir" != "$release" ]; then
		[ ! -e "$dir/build" ] || report "$title: makes $dir/build"
		rm -rf "$dir"
	fi
	[ -z "$(ls -A "$scratch")" ] || report "$title: leaves files in TMPDIR"
}

# COMMIT is the branch that names the commit checked out: plain, 90.1.0
# with an annotated tag; signed, 90.2.0 with a tag that the releaser
# signed; moved, a commit after it with no new version; light, 90.3.0 with
# a lightweight tag; untagged, 90.4.0 with none; stale, 90.5.0 with an
# annotated tag, whose changelog's newest entry is of 90.4.0; other, 90.6.0
# with a tag that the other key signed; bad, 90.7.0 with the releaser's
# signature over another message; gone, 90.8.0 with a tag signed by the key
# that was thrown away; twin, 90.9.0 with a tag that the twin gpg lists
# first signed; expired, 90.10.0 with a tag that the expired key signed
# while it was valid; locked, 90.11.0 with a tag that a key with a
# passphrase signed; revoked, 90.12.0 with a tag whose signer's key was
# revoked since; lapsed, 90.13.0 with a tag whose signature expired;
# misdated, 90.14.0 with an annotated tag, its entry dated before the one
# it follows. DIST is the release that build/dist/ holds: none,
# unsigned or signed. KEY is the key given with --sign, by its name before
# @example.org, or - for none. EXTRA is -; edited, a tracked file changed;
# the name of a git variable, set to the repository's own; an option given
# after the others; inside, tools/release run from the commit's files as
# git archive gives them, in a folder inside the repository; outside, the
# same in a folder outside any repository; spaced, a clone in a folder
# whose path holds a blank; or locked, with another release running. OUTCOME is checked, status
# 0; refused, status 1; retag, status 1 with a git tag command that mends
# it; or usage, status 2. TITLE names the case, and after " | " REASON is
# words of tools/release's own refusal that stderr must hold, or - where
# it refuses nothing.
while read -r commit dist key extra outcome text; do
	case $text in
	*' | '*) ;;
	*) fail "$text: no \" | \" between TITLE and REASON" ;;
	esac
	release_case "$commit" "$dist" "$key" "$extra" "$outcome" \
	    "${text% | *}" "${text##* | }"
done <<EOF
plain    none     -        -                checked annotated tag on HEAD | -
signed   unsigned releaser -                checked KEY's tag, --sign KEY | -
signed   unsigned -        -                checked signed tag, no --sign | -
other    unsigned other    -                checked another key's own tag, --sign it | -
plain    signed   -        --replace-signed checked replacing a signed release | -
untagged none     -        -                retag   no tag of the version | there is no tag
untagged none     releaser -                retag   no tag of the version, --sign KEY | there is no tag
light    unsigned -        -                retag   lightweight tag | is a lightweight tag
light    unsigned releaser -                retag   lightweight tag, --sign KEY | is a lightweight tag
moved    unsigned -        -                retag   tag of an older commit | not HEAD's commit
moved    unsigned releaser -                retag   KEY's tag of an older commit, --sign KEY | not HEAD's commit
plain    unsigned -        edited           refused a tracked file changed | uncommitted changes
plain    unsigned -        GIT_DIR          refused GIT_DIR set | GIT_DIR is set, and would have git
plain    unsigned -        GIT_INDEX_FILE   refused GIT_INDEX_FILE set | GIT_INDEX_FILE is set, and would have git
plain    unsigned -        inside           refused not the top of a git clone of its own | is not the top of a git clone
plain    unsigned -        outside          refused not in a git clone at all | is not the top of a git clone
stale    unsigned -        -                refused changelog behind project() | CHANGELOG.md is not as CMake reads it
misdated unsigned -        -                refused changelog entry dated before the one it follows | CHANGELOG.md is not as CMake reads it
plain    unsigned -        spaced           refused a path with a blank | holds a blank
plain    unsigned -        locked           refused another release running | a release is running in this clone already
locked   unsigned locked   -                refused --sign KEY, a key that asks for its passphrase | cannot sign with
signed   signed   other    -                retag   --sign KEY, another's tag | is signed by the key
plain    signed   releaser -                retag   --sign KEY, unsigned tag | it is not signed
bad      unsigned releaser -                retag   --sign KEY, a bad signature | its signature is bad
gone     unsigned releaser -                retag   --sign KEY, signed by a key gpg lacks | gpg cannot check its signature
signed   signed   nobody   -                refused --sign KEY, gpg lacks KEY | holds no secret key
twin     unsigned twin     -                refused --sign KEY, KEY names two keys, one signed it | names more than one secret key
expired  unsigned expired  -                retag   --sign KEY, expired KEY's own tag | the key that signed it has expired
revoked  unsigned revoked  -                retag   --sign KEY, a revoked KEY's own tag | the key that signed it is revoked
lapsed   unsigned ancient  -                retag   --sign KEY, an expired signature | its signature has expired
signed   signed   -        -                refused over a signed release | holds a signed release
plain    unsigned -        --bogus          usage   an unknown option | -
plain    unsigned -        --sign           usage   --sign without KEY | -
EOF

[ "$failed" -eq 0 ] || exit 1
echo "$name: release --check does as each of the $cases cases says"
