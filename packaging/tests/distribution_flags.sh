#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Builds the project as distributions build it: for each DISTRIBUTION, a
# clone of the last commit is built with that distribution's compile and
# link flags in CXXFLAGS and LDFLAGS, through the test workflow, whose tests
# must pass with warnings as errors, and which may print no compiler
# warning or error, configure's probes included. The test build is the
# release build with the tests: every compiler and linker command of it
# must then hold each hardening and path-mapping setting that the flags
# give exactly as often as the flags do: the build may neither repeat one
# nor give one of its own in its place.
#
#   packaging/tests/distribution_flags.sh [debian|ubuntu|fedora|arch]...
#
# With no DISTRIBUTION, all four. Debian's flags are dpkg-buildflags' with
# every hardening feature (its CPPFLAGS added to CXXFLAGS, as debhelper
# does); the others are written here as the distributions' own build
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

fail()
{
	echo "$name: $*" >&2
	exit 1
}

# Sets CXXFLAGS and LDFLAGS to those of the distribution $1, for sources in
# the folder $2.
flags_of()
{
	case $1 in
	debian)
		# It maps the folder that it runs in, as that of a package's
		# sources.
		CXXFLAGS=$(cd "$2" && export DEB_BUILD_MAINT_OPTIONS=hardening=+all &&
		    echo "$(dpkg-buildflags --get CXXFLAGS)" \
		    "$(dpkg-buildflags --get CPPFLAGS)")
		LDFLAGS=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all \
		    dpkg-buildflags --get LDFLAGS)
		;;
	ubuntu)
		# Ubuntu 24.04's dpkg-buildflags with every hardening feature,
		# its CPPFLAGS added, as in a package whose debian/changelog
		# names grid-programs 1.0.0-1: Ubuntu's dpkg then also maps the
		# folder to /usr/src/ and that name and version. From
		# Dpkg/Vendor/Ubuntu.pm and Debian.pm of noble's dpkg 1.22.x;
		# noble came out with 1.22.6ubuntu6, but which version these
		# were taken from, and when, is unknown.
		CXXFLAGS="-g -O2 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -ffile-prefix-map=$2=. -flto=auto -ffat-lto-objects -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security -fcf-protection -fdebug-prefix-map=$2=/usr/src/grid-programs-1.0.0-1 -Wdate-time -D_FORTIFY_SOURCE=3"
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
		# were taken from, and when, is unknown.
		CXXFLAGS="-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -Wp,-D_GLIBCXX_ASSERTIONS"
		LDFLAGS="-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs"
		;;
	*) fail "no flags known for '$1'; say debian, ubuntu, fedora or arch" ;;
	esac
	export CXXFLAGS LDFLAGS
}

# The settings that the build adds itself where the flags do not give
# them, as extended regular expressions.
settings='_FORTIFY_SOURCE= _GLIBCXX_ASSERTIONS -fstack-protector -fstack-clash-protection -f(file|debug|macro)-prefix-map= -z,relro -z,now -z,noexecstack -z,pack-relative-relocs --as-needed'

# Fails unless each setting that the flags $1 give appears in every
# compiler or linker command of the test build in the folder $2 as often as
# in the flags.
check_commands()
{
	# A command of ninja's runs the compiler first, g++, c++ or clang++,
	# maybe with a version after it (g++-12); a link command begins with
	# ": && ", as CMake writes it.
	ninja -C "$2/build/test" -t commands |
	    grep -E '^(: && )?[^ ]*(g\+\+|c\+\+)(-[0-9][0-9.]*)?( |$)' \
	    >"$scratch/commands" ||
	    fail "no compiler commands in $2/build/test"
	for setting in $settings; do
		given=$(printf '%s\n' "$1" | awk -v re="$setting" \
		    '{ print gsub(re, "&") }')
		[ "$given" -gt 0 ] || continue
		awk -v re="$setting" -v given="$given" '
		    # Linker options are in the link commands alone.
		    re ~ /^(-z|--as-needed)/ && / -c / { next }
		    { n = gsub(re, "&") }
		    n != given { print n " times: " $0; bad = 1 }
		    END { exit bad }' "$scratch/commands" >"$scratch/bad" || {
			echo "$name: $distribution: the flags give $setting" \
			    "$given times, but commands of the build differ:" >&2
			head -n 3 "$scratch/bad" >&2
			exit 1
		}
	done
}

for distribution in "$@"; do
	folder=$scratch/$distribution
	git clone --quiet --no-hardlinks "$source_dir" "$folder" ||
	    fail "cannot clone $source_dir"
	flags_of "$distribution" "$folder"
	log=$scratch/$distribution.log
	if ! (cd "$folder" && cmake --workflow --preset test) >"$log" 2>&1; then
		cat "$log" >&2
		fail "$distribution: the test workflow failed with its flags"
	fi
	# A compiler that configure runs with the flags may complain too,
	# though configure goes on.
	if grep -E -i '(^|: )(warning|error): ' "$log" >&2; then
		fail "$distribution: the compiler warns or fails with its flags"
	fi
	check_commands "$CXXFLAGS $LDFLAGS" "$folder"
	echo "$name: $distribution: the tests pass and its flags are kept"
	rm -rf "$folder"
done
