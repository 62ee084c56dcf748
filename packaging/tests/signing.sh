#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks tools/sign-release, and the checks that tools/release makes
# before it builds, case by case, each table in a scratch git repository of
# its own, with a throwaway keyring: the releaser's key, another one, two
# keys of one user id, one that has expired, and one that signed a tag and
# was then thrown away.
#
# The first table gives sign-release tags of every kind. Each case starts
# from no signatures. Where sign-release is to sign, it must exit with
# status 0 and leave beside each file an ASCII-armoured signature that gpgv
# accepts with the public key of the key it was given alone, and refuses
# with the other one's; where it is to refuse, or only to check, it must
# leave no signature at all. Either way it must leave TMPDIR empty.
#
# The second table runs tools/release --check in a repository that holds
# copies of what its checks read, with a CMakeLists.txt and a CHANGELOG.md
# of its own: a commit of each version, each with the kind of tag that its
# cases need, one after a tag with no new version, and one whose changelog
# lags behind its version. Each case starts from build/dist/ holding no
# release, an unsigned one or a signed one, and must exit with the status
# that it says, give its reason on stderr where it refuses, and name the
# git tag command that mends a tag; whatever it does, it must leave
# build/dist/ as it found it, make no build/release-work/ and leave TMPDIR
# empty.
#
#   signing.sh SOURCE_DIR CMAKE
#
# SOURCE_DIR holds the project's sources, whose tools/sign-release and
# tools/release are checked; CMAKE is cmake, which tools/release takes from
# the path, put first on it. git, gpg, gpgv and gpgconf are taken from the
# path; gpg-agent is started and stopped again in the keyring's folder.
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
sign_release=$source_dir/tools/sign-release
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

[ -x "$sign_release" ] || fail "$sign_release is not a program to run"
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
work=$(mktemp -d)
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
# Made as of 2020, to last a day: gpg lists its secret key, but cannot
# sign with it.
new_key expired 1d --faked-system-time 20200101T000000
for key_name in releaser other; do
	gpg --batch --export "$key_name@example.org" >"$work/$key_name.gpg" ||
	    fail "cannot export the public key of $key_name@example.org"
	[ -s "$work/$key_name.gpg" ] ||
	    fail "gpg exports no public key of $key_name@example.org"
done
# gpg's --local-user takes the first key that a name matches, so the twin
# that gpg lists first is the one that a check of the name alone would
# wrongly let sign.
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

# Two commits, a tag of each kind of the newer one, HEAD, and a signed tag
# of the older one. The versions are far from the project's own, which
# version_once would otherwise find here when the project reaches them.
repo=$work/repo
new_repo "$repo"
echo 'The first release.' >"$repo/README"
setup git -C "$repo" add README
setup git -C "$repo" commit -q -m 'The first release'
setup git -C "$repo" tag -u releaser@example.org -m 'grid-programs 89.0.0' \
    v89.0.0
echo 'The second release.' >>"$repo/README"
setup git -C "$repo" commit -q -a -m 'The second release'
setup git -C "$repo" tag -u releaser@example.org -m 'grid-programs 90.0.0' \
    v90.0.0
setup git -C "$repo" tag v90.0.0-light
setup git -C "$repo" tag -a -m 'grid-programs 90.0.0, unsigned' v90.0.0-plain
setup git -C "$repo" tag -u other@example.org \
    -m 'grid-programs 90.0.0, by another' v90.0.0-other
setup git -C "$repo" tag -u "$twin" -m 'grid-programs 90.0.0, by a twin' \
    v90.0.0-twin
setup git -C "$repo" tag -u gone@example.org -m 'grid-programs 90.0.0, gone' \
    v90.0.0-gone
# The key that signed v90.0.0-gone is thrown away; gpg deletes a key in
# batch mode only when given its fingerprint.
gone=$(fingerprints gone)
[ -n "$gone" ] || {
	cat "$work/setup.log" >&2
	fail "cannot find the fingerprint of gone@example.org"
}
setup gpg --batch --yes --delete-secret-and-public-key "$gone"
# v90.0.0's signature over a message that is not the one signed.
git -C "$repo" cat-file tag v90.0.0 >"$work/tag" ||
    fail "cannot read the tag v90.0.0"
sed 's/^grid-programs 90\.0\.0$/grid-programs 90.0.1/' "$work/tag" \
    >"$work/bad-tag"
! cmp -s "$work/tag" "$work/bad-tag" ||
    fail "cannot change the message of the tag v90.0.0"
bad=$(git -C "$repo" mktag <"$work/bad-tag") ||
    fail "cannot make a tag with a bad signature"
setup git -C "$repo" update-ref refs/tags/v90.0.0-bad "$bad"

# The files to sign, as tools/release leaves them in build/dist/: one named
# by its full path, the other, whose name holds a space, by its path in the
# repository.
dist=$repo/build/dist
mkdir -p "$dist"
tarball=$dist/grid-programs-90.0.0.tar.gz
deb_name='build/dist/grid programs 90.0.0.deb'
deb=$repo/$deb_name
echo 'The source.' >"$tarball"
echo 'The package.' >"$deb"
mkdir "$work/outside"
scratch=$work/tmp

# Runs sign-release as a line of the first table says, from no signatures
# and an empty TMPDIR, and reports each way in which what it does is wrong.
#
#   run_case FOLDER KEY TAG FILES OUTCOME TITLE
run_case()
{
	case $1 in
	repo) dir=$repo ;;
	outside) dir=$work/outside ;;
	*) fail "$6: no folder $1 in the table" ;;
	esac
	key=$2
	tag=$3
	files=$4
	outcome=$5
	title=$6
	cases=$((cases + 1))

	find "$work" -name '*.asc' -exec rm -f {} +
	rm -rf "$scratch"
	mkdir "$scratch"
	set --
	[ "$key" = - ] || set -- "$key@example.org"
	[ "$tag" = - ] || set -- "$@" "$tag"
	case $files in
	none) ;;
	both) set -- "$@" "$tarball" "$deb_name" ;;
	missing) set -- "$@" "$tarball" "$dist/grid-programs-90.0.0.rpm" \
	    "$deb_name" ;;
	clash)
		set -- "$@" "$tarball" "$deb_name"
		mkdir "$deb.asc"
		;;
	*) fail "$title: no files $files" ;;
	esac
	case $outcome in
	signed | checked) expected=0 ;;
	refused) expected=1 ;;
	usage) expected=2 ;;
	*) fail "$title: no outcome $outcome" ;;
	esac

	status=0
	(cd "$dir" && TMPDIR=$scratch "$sign_release" "$@") </dev/null \
	    >"$work/out" 2>"$work/err" || status=$?
	if [ "$status" -ne "$expected" ]; then
		report "$title: exits with status $status, not $expected"
		cat "$work/out" "$work/err" >&2
	fi
	case $outcome in
	refused | usage)
		[ -s "$work/err" ] ||
		    report "$title: refuses without saying why on stderr"
		;;
	esac

	if [ "$files" = clash ]; then
		[ -z "$(ls -A "$deb.asc")" ] ||
		    report "$title: signs into the folder $deb.asc"
		rm -rf "$deb.asc"
	fi
	if [ "$outcome" = signed ]; then
		for file in "$tarball" "$deb"; do
			check_signature "$file"
			rm -f "$file.asc"
		done
	fi
	left=$(find "$work" -name '*.asc')
	if [ -n "$left" ]; then
		report "$title: leaves signatures it should not:"
		printf '%s\n' "$left" >&2
	fi
	[ -z "$(ls -A "$scratch")" ] ||
	    report "$title: leaves files in TMPDIR"
}

# Checks the signature FILE.asc that the case's key should have made.
#
#   check_signature FILE
check_signature()
{
	if [ ! -f "$1.asc" ]; then
		report "$title: no $1.asc"
		return 0
	fi
	first=
	IFS= read -r first <"$1.asc" || true
	[ "$first" = '-----BEGIN PGP SIGNATURE-----' ] ||
	    report "$title: $1.asc is not an ASCII-armoured signature"
	# Each key's public key alone, the one that gpgv must accept and the
	# other that it must refuse, so that either verdict is seen to count.
	for keyring in releaser other; do
		verified=0
		gpgv --keyring "$work/$keyring.gpg" "$1.asc" "$1" </dev/null \
		    >/dev/null 2>&1 || verified=$?
		if [ "$keyring" = "$key" ] && [ "$verified" -ne 0 ]; then
			report "$title: gpgv does not accept $1.asc with" \
			    "$keyring@example.org's public key"
		elif [ "$keyring" != "$key" ] && [ "$verified" -eq 0 ]; then
			report "$title: gpgv accepts $1.asc with" \
			    "$keyring@example.org's public key"
		fi
	done
}

# FOLDER is the one that sign-release runs in, the scratch repository or
# one outside any. KEY is the key it is given, by its name before
# @example.org, and TAG the tag, each - where none is given. FILES are none,
# both files, missing: both, with a file that is not there between them,
# or clash: both, with a folder where the package's signature would go.
# OUTCOME is signed, by KEY; checked, status 0 and no signature; refused,
# status 1 and no signature; or usage, status 2.
while read -r folder key tag files outcome title; do
	run_case "$folder" "$key" "$tag" "$files" "$outcome" "$title"
done <<EOF
repo    releaser v90.0.0       both    signed  signed tag on HEAD, releaser key
repo    other    v90.0.0-other both    signed  another key, its own tag on HEAD
repo    other    v90.0.0       both    refused another key, the releaser's tag
repo    twin     v90.0.0-twin  both    refused KEY names two keys, one signed it
repo    releaser v90.0.0       none    checked check only, signed tag on HEAD
repo    releaser v99.9.9       both    refused no such tag
repo    releaser v99.9.9       none    refused check only, no such tag
repo    releaser v90.0.0-light both    refused lightweight tag on HEAD
repo    releaser v90.0.0-plain both    refused unsigned annotated tag on HEAD
repo    releaser v90.0.0-bad   both    refused tag with a bad signature
repo    releaser v90.0.0-gone  both    refused tag signed by a key gpg lacks
repo    releaser v89.0.0       both    refused signed tag of an older commit
repo    nobody   v90.0.0       both    refused key gpg does not hold
repo    nobody   v90.0.0       none    refused check only, key gpg does not hold
repo    expired  v90.0.0       both    refused expired key, which gpg holds
repo    releaser v90.0.0       missing refused a missing FILE among real ones
repo    releaser v90.0.0       clash   refused a folder in a signature's place
outside releaser v90.0.0       none    refused not in a git repository
repo    -        -            none    usage   no KEY and no TAG
repo    releaser -            none    usage   a KEY but no TAG
EOF

# The second table's repository. Its first commit, of 90.1.0, holds copies
# of the files that tools/release's checks read; each commit writes
# project() of its version in the multi-line form of the project's own
# CMakeLists.txt, and most add their entry to the changelog, in the form
# that package_texts.cmake reads. A branch names each commit for the table.
release=$work/release
new_repo "$release"
for file in tools/release tools/sign-release packaging/tests/find_package.sh \
    packaging/package_texts.cmake LICENSES/MIT.txt; do
	setup mkdir -p "$release/$(dirname "$file")"
	setup cp "$source_dir/$file" "$release/$file"
done
# The copies run, and are committed so, whatever the umask.
setup chmod 755 "$release/tools/release" "$release/tools/sign-release"
echo 'The release checks.' >"$release/README"
setup git -C "$release" add .
: >"$work/entries"

# Gives project() the version $1 and, unless $2 is -, the changelog a
# newest entry of version $2, and commits them as the branch $3.
#
#   commit_version VERSION ENTRY BRANCH
commit_version()
{
	cat >"$release/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)

project(
    grid-programs
    VERSION $1
    DESCRIPTION "The release checks' own project"
    LANGUAGES CXX
)
END
	if [ "$2" != - ]; then
		{
			printf '## %s (2026-12-20)\n\n- Release %s.\n\n' "$2" "$2"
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

# The releases that build/dist/ may hold, each as a case starts it.
for kind in unsigned signed; do
	mkdir "$work/dist-$kind"
	echo 'An older release.' >"$work/dist-$kind/grid-programs-89.9.0.tar.gz"
	echo 'Its checksums.' >"$work/dist-$kind/SHA256SUMS"
done
echo 'Its signature.' >"$work/dist-signed/SHA256SUMS.asc"
echo 'Its signature.' >"$work/dist-signed/grid-programs-89.9.0.tar.gz.asc"
release_dist=$release/build/dist

# Runs tools/release --check as a line of the second table says, and
# reports each way in which what it does is wrong.
#
#   release_case COMMIT DIST KEY EXTRA OUTCOME TITLE
release_case()
{
	commit=$1
	dist_kind=$2
	key=$3
	extra=$4
	outcome=$5
	title=$6
	cases=$((cases + 1))

	case $extra in
	- | edited | --*) ;;
	GIT_DIR) value=$release/.git ;;
	GIT_INDEX_FILE) value=$release/.git/index ;;
	*) fail "$title: no EXTRA $extra in the table" ;;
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
	# Every case only checks, so that none builds a release even where
	# tools/release is wrong.
	set -- --check
	[ "$key" = - ] || set -- "$@" --sign "$key@example.org"
	case $extra in
	--*) set -- "$@" "$extra" ;;
	esac

	status=0
	(
		cd "$release"
		case $extra in
		edited) echo 'A change of the work tree.' >>README ;;
		GIT_*) export "$extra=$value" ;;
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
	if [ "$outcome" = retag ] && ! grep -qF 'git tag' "$work/err"; then
		report "$title: does not say which git tag command mends it"
	fi

	if [ "$dist_kind" = none ]; then
		[ ! -e "$release_dist" ] || report "$title: makes $release_dist"
	elif ! diff -r "$work/dist-$dist_kind" "$release_dist" >&2; then
		report "$title: changes the $dist_kind release in $release_dist"
	fi
	[ ! -e "$release/build/release-work" ] ||
	    report "$title: makes $release/build/release-work"
	[ -z "$(ls -A "$scratch")" ] || report "$title: leaves files in TMPDIR"
}

# COMMIT is the branch that names the commit checked out: plain, 90.1.0
# with an annotated tag; signed, 90.2.0 with a tag that the releaser
# signed; moved, a commit after it with no new version; light, 90.3.0 with
# a lightweight tag; untagged, 90.4.0 with none; stale, 90.5.0 with an
# annotated tag, whose changelog's newest entry is of 90.4.0. DIST is the
# release that build/dist/ holds: none, unsigned or signed. KEY is the key
# given with --sign, by its name before @example.org, or - for none. EXTRA
# is -; edited, a tracked file changed; the name of a git variable, set to
# the repository's own; or an option given after the others. OUTCOME is
# checked, status 0; refused, status 1; retag, status 1 with a git tag
# command that mends it; or usage, status 2.
while read -r commit dist key extra outcome title; do
	release_case "$commit" "$dist" "$key" "$extra" "$outcome" "$title"
done <<EOF
plain    none     -        -                checked annotated tag on HEAD
signed   unsigned releaser -                checked KEY's tag, --sign KEY
signed   unsigned -        -                checked signed tag, no --sign
plain    signed   -        --replace-signed checked replacing a signed release
untagged none     -        -                retag   no tag of the version
light    unsigned -        -                retag   lightweight tag
moved    unsigned -        -                retag   tag of an older commit
plain    unsigned -        edited           refused a tracked file changed
plain    unsigned -        GIT_DIR          refused GIT_DIR set
plain    unsigned -        GIT_INDEX_FILE   refused GIT_INDEX_FILE set
stale    unsigned -        -                refused changelog behind project()
signed   signed   other    -                retag   --sign KEY, another's tag
plain    signed   releaser -                retag   --sign KEY, unsigned tag
signed   signed   nobody   -                refused --sign KEY, gpg lacks KEY
signed   signed   -        -                refused over a signed release
plain    unsigned -        --bogus          usage   an unknown option
plain    unsigned -        --sign           usage   --sign without KEY
EOF

[ "$failed" -eq 0 ] || exit 1
echo "$name: sign-release and release do as each of the $cases cases says"
