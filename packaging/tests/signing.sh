#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks tools/sign-release case by case, in a scratch git repository with
# tags of every kind and a throwaway keyring: the releaser's key, another
# one, one that has expired, and one that signed a tag and was then thrown
# away. Each case starts from no signatures. Where sign-release is to sign,
# it must exit with status 0 and leave beside each file an ASCII-armoured
# signature that gpgv accepts with the public key of the key it was given
# alone, and refuses with the other one's; where it is to refuse, or only
# to check, it must leave no signature at all. Either way its scratch
# folder must be gone.
#
#   signing.sh SIGN_RELEASE
#
# SIGN_RELEASE is tools/sign-release. git, gpg, gpgv and gpgconf are taken
# from the path; gpg-agent is started and stopped again in the keyring's
# folder.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=signing.sh
if [ $# -ne 1 ]; then
	echo "usage: $name SIGN_RELEASE" >&2
	exit 2
fi
# The cases run sign-release in folders of their own.
case $1 in
/*) sign_release=$1 ;;
*) sign_release=$PWD/$1 ;;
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

[ -x "$sign_release" ] || fail "$sign_release is not a program to run"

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

new_key releaser never
new_key other never
new_key gone never
# Made as of 2020, to last a day: gpg lists its secret key, but cannot
# sign with it.
new_key expired 1d --faked-system-time 20200101T000000
for key_name in releaser other; do
	gpg --batch --export "$key_name@example.org" >"$work/$key_name.gpg" ||
	    fail "cannot export the public key of $key_name@example.org"
	[ -s "$work/$key_name.gpg" ] ||
	    fail "gpg exports no public key of $key_name@example.org"
done

# Two commits, a tag of each kind of the newer one, HEAD, and a signed tag
# of the older one. The versions are far from the project's own, which
# version_once would otherwise find here when the project reaches them.
repo=$work/repo
setup git -c init.defaultBranch=main init -q "$repo"
setup git -C "$repo" config user.name Releaser
setup git -C "$repo" config user.email releaser@example.org
setup git -C "$repo" config commit.gpgSign false
setup git -C "$repo" config tag.gpgSign false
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
setup git -C "$repo" tag -u gone@example.org -m 'grid-programs 90.0.0, gone' \
    v90.0.0-gone
# The key that signed v90.0.0-gone is thrown away; gpg deletes a key in
# batch mode only when given its fingerprint, which it writes in the C
# locale's form with --with-colons.
gone=$(LC_ALL=C gpg --batch --with-colons --list-keys gone@example.org \
    2>"$work/setup.log" | awk -F : '$1 == "fpr" { print $10; exit }')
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

# Runs sign-release as a line of the table says, from no signatures and an
# empty TMPDIR, and reports each way in which what it does is wrong.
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
	    report "$title: leaves its scratch folder in TMPDIR"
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
repo    other    v90.0.0       both    refused signed tag on HEAD, another key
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

[ "$failed" -eq 0 ] || exit 1
echo "$name: sign-release does as each of the $cases cases says"
