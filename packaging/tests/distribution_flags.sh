#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Builds the project as distributions build it: for each DISTRIBUTION, a
# clone of the last commit is built twice with that distribution's compile
# and link flags in CXXFLAGS and LDFLAGS. First with the commands that
# CONTRIBUTING.md gives packagers, read from it, with no preset, as a
# distribution types them: the tests must pass, and the stripped install that they stage must
# hold the two programs and their manual pages and nothing else. Then
# through the test workflow, whose tests must pass with warnings as errors.
# Neither build may print a compiler warning or error, configure's probes
# included. The plain build adds no flag of its own, and the test build is
# the release build with the tests: every compiler and linker command of
# either must then hold each setting that the build adds where the flags
# lack it, as the test build's added-settings.txt lists them, exactly as
# often as the flags give it: the build may neither repeat one nor give one
# of its own in its place.
#
#   packaging/tests/distribution_flags.sh [debian|ubuntu|fedora|arch]...
#
# With no DISTRIBUTION, all four, two at a time. Debian's flags are
# dpkg-buildflags': its defaults for the plain build, with CPPFLAGS apart, as
# `eval "$(dpkg-buildflags --export=sh)"` exports them; every hardening
# feature for the test build, its CPPFLAGS added to CXXFLAGS, as debhelper
# does. The others are written here as the distributions' own build
# settings give them for x86-64: Ubuntu 24.04's dpkg-buildflags, Fedora's
# optflags and Arch's makepkg.conf.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing
# The compilers' warnings are matched as they read in the C locale.
LC_ALL=C
export LC_ALL

name=distribution_flags.sh
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || set -- debian ubuntu fedora arch

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$source_dir/tools/shell-helpers.sh"

# Several distributions are built each by a run of its own, two at a time.
if [ $# -gt 1 ]; then
	printf '%s\n' "$@" | two_at_a_time "$scratch" sh "$0" '{}'
	exit
fi

# Sets CXXFLAGS and LDFLAGS to those of the distribution $1 for its build
# $3, plain or test, of sources in the folder $2.
flags_of()
{
	unset CPPFLAGS
	case $1 in
	debian)
		# It maps the folder that it runs in, as that of a package's
		# sources. The plain build has its defaults, exported as a
		# packager's shell exports them, CPPFLAGS apart from CXXFLAGS.
		if [ "$3" = plain ]; then
			eval "$(cd "$2" && unset DEB_BUILD_MAINT_OPTIONS &&
			    dpkg-buildflags --export=sh)"
			return 0
		fi
		CXXFLAGS=$(cd "$2" && export DEB_BUILD_MAINT_OPTIONS=hardening=+all &&
		    echo "$(dpkg-buildflags --get CXXFLAGS)" \
		    "$(dpkg-buildflags --get CPPFLAGS)")
		LDFLAGS=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all \
		    dpkg-buildflags --get LDFLAGS)
		;;
	ubuntu)
		# Ubuntu 24.04's dpkg-buildflags with every hardening feature,
		# its CPPFLAGS added, as in a package whose debian/changelog
		# names the release, NAME-VERSION-1: Ubuntu's dpkg then also maps the
		# folder to /usr/src/ and that name and version. From
		# Dpkg/Vendor/Ubuntu.pm and Debian.pm of noble's dpkg 1.22.x;
		# noble came out with 1.22.6ubuntu6, but which version these
		# were taken from, and when, is unknown.
		CXXFLAGS="-g -O2 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -ffile-prefix-map=$2=. -flto=auto -ffat-lto-objects -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security -fcf-protection -fdebug-prefix-map=$2=/usr/src/$(project_release "$2")-1 -Wdate-time -D_FORTIFY_SOURCE=3"
		LDFLAGS="-Wl,-Bsymbolic-functions -flto=auto -ffat-lto-objects -Wl,-z,relro -Wl,-z,now"
		;;
	fedora)
		# Fedora's flags as redhat-rpm-config's macros give them,
		# rpm --eval '%{build_cxxflags}' and '%{build_ldflags}', without
		# the -specs= options, which name that package's own files.
		# Which Fedora release and version of redhat-rpm-config, and
		# when, is unknown. The compile flags are those that Fedora 40's
		# builds record (Fedora 41 adds -mtls-dialect=gnu2), but those
		# builds also link with -Wl,-z,pack-relative-relocs and
		# -Wl,--build-id=sha1, which these lack.
		CXXFLAGS="-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -m64 -march=x86-64 -mtune=generic -fasynchronous-unwind-tables -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer"
		LDFLAGS="-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -flto=auto"
		;;
	arch)
		# Arch Linux's /etc/makepkg.conf, from its pacman package:
		# CXXFLAGS, which are CFLAGS and -Wp,-D_GLIBCXX_ASSERTIONS, and
		# LDFLAGS, without LTOFLAGS and the debug flags, which makepkg
		# adds with its lto and debug options. The frame pointers came
		# with Arch's RFC 0026 in 2024; which version of pacman these
		# were taken from, and when, is unknown. Last comes
		# -fstack-protector-strong, which no flag of Arch's gives: its
		# g++ is configured with --enable-default-ssp and protects the
		# stack unasked, Debian's does not, and a plain build here would
		# have no stack protector without it.
		CXXFLAGS="-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong"
		LDFLAGS="-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs"
		;;
	*) fail "no flags known for '$1'; say debian, ubuntu, fedora or arch" ;;
	esac
	export CXXFLAGS LDFLAGS
}

# Runs the packager commands in the folder $1, each with its output added
# to the log $2, and fails at the first that fails; CTest runs as many
# tests at once as tools/shell-helpers.sh says.
run_packager_commands()
{
	while IFS= read -r command; do
		printf '$ %s\n' "$command" >>"$2"
		(cd "$1" && eval "$command") \
		    >>"$2" 2>&1 || {
			cat "$2" >&2
			fail "$distribution: '$command' failed with its flags"
		}
	done <"$scratch/packager_commands"
}

# The install that the packager commands stage, as find lists it: the two
# programs, their manual pages and the folders that hold them.
staged='.
./usr
./usr/bin
./usr/bin/grid-bottom-up
./usr/bin/grid-right-left
./usr/share
./usr/share/man
./usr/share/man/man1
./usr/share/man/man1/grid-bottom-up.1
./usr/share/man/man1/grid-right-left.1'

# Fails unless the folder $1 holds that install and nothing else, the
# programs as executable files and the pages as the build in the folder $2
# made them, uncompressed.
check_stage()
{
	printf '%s\n' "$staged" >"$scratch/staged"
	(cd "$1" && find . | sort) >"$scratch/found" ||
	    fail "$distribution: no install staged in ${1#"$scratch/"}"
	if ! cmp -s "$scratch/staged" "$scratch/found"; then
		echo "$name: $distribution: the staged install is not the" \
		    "programs and their pages alone:" >&2
		diff -u "$scratch/staged" "$scratch/found" >&2 || :
		exit 1
	fi
	for program in grid-right-left grid-bottom-up; do
		file=$1/usr/bin/$program
		[ -f "$file" ] && [ ! -h "$file" ] && [ -x "$file" ] ||
		    fail "$distribution: the staged $program is no executable" \
		    "file"
		file=$1/usr/share/man/man1/$program.1
		[ -f "$file" ] && [ ! -h "$file" ] &&
		    cmp -s "$2/man/$program.1" "$file" ||
		    fail "$distribution: the staged $program.1 is not the" \
		    "page that the build made"
	done
}

# Fails if the log $1 of the build holds a compiler's warning or error. A
# compiler that configure runs with the flags may complain too, though
# configure goes on.
check_log()
{
	if grep -E -i '(^|: )(warning|error): ' "$1" >&2; then
		fail "$distribution: the compiler warns or fails with its" \
		    "flags in the $2"
	fi
}

# Fails unless each setting that the flags $1 give appears in every
# compiler or linker command of the build in the folder $2 as often as in
# the flags: each of those that the build adds itself where the flags do
# not give them, as the test build's added-settings.txt lists them.
check_commands()
{
	settings=$(cat "$folder/build/test/added-settings.txt") ||
	    fail "$distribution: the test build lists no settings it adds"
	# A command of ninja's runs the compiler first, g++, c++ or clang++,
	# maybe with a version after it (g++-12); a link command begins with
	# ": && ", as CMake writes it.
	ninja -C "$2" -t commands |
	    grep -E '^(: && )?[^ ]*(g\+\+|c\+\+)(-[0-9][0-9.]*)?( |$)' \
	    >"$scratch/commands" ||
	    fail "no compiler commands in $2"
	for setting in $settings; do
		given=$(printf '%s\n' "$1" | awk -v re="$setting" \
		    '{ print gsub(re, "&") }')
		[ "$given" -gt 0 ] || continue
		awk -v re="$setting" -v given="$given" '
		    # Linker options are in the link commands alone.
		    re ~ /^(-z|--)/ && / -c / { next }
		    { n = gsub(re, "&") }
		    n != given { print n " times: " $0; bad = 1 }
		    END { exit bad }' "$scratch/commands" >"$scratch/bad" || {
			echo "$name: $distribution: the flags give $setting" \
			    "$given times, but commands of the build in" \
			    "${2#"$scratch/"} differ:" >&2
			head -n 3 "$scratch/bad" >&2
			exit 1
		}
	done
}

for distribution in "$@"; do
	folder=$scratch/$distribution
	git clone --quiet --no-hardlinks "$source_dir" "$folder" ||
	    fail "cannot clone $source_dir"
	# What is run is what the guide gives packagers, a command a line: they
	# build in the folder build and stage the install in stage.
	guide_block "## For packagers" "$folder/CONTRIBUTING.md" \
	    >"$scratch/packager_commands"
	# The plain build first, in the clone as it came, as a distribution
	# builds the sources.
	flags_of "$distribution" "$folder" plain
	log=$scratch/$distribution.plain.log
	run_packager_commands "$folder" "$log"
	check_log "$log" "plain build"
	check_stage "$folder/stage" "$folder/build"
	plain_flags="$CXXFLAGS ${CPPFLAGS-} $LDFLAGS"
	mv "$folder/build" "$scratch/$distribution.plain"
	flags_of "$distribution" "$folder" test
	log=$scratch/$distribution.log
	if ! (cd "$folder" && cmake --workflow --preset test) >"$log" 2>&1; then
		cat "$log" >&2
		fail "$distribution: the test workflow failed with its flags"
	fi
	check_log "$log" "test build"
	check_commands "$plain_flags" "$scratch/$distribution.plain"
	check_commands "$CXXFLAGS $LDFLAGS" "$folder/build/test"
	echo "$name: $distribution: the tests pass in both builds, its flags" \
	    "are kept, and the install holds the programs and their pages"
	rm -rf "$folder" "$scratch/$distribution.plain"
done
