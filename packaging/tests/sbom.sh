#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Checks the SBOM that a package carries: the package holds it where its
# kind keeps it; CycloneDX's own JSON schema of version 1.6 finds it valid,
# as python3-jsonschema reads it with the schema files in SCHEMAS and
# nothing fetched; and it names
#
# - each program in the package's bin/ folder, and no other, with the
#   package's version and the SHA-256 of the file as packaged;
# - each Debian source package whose archives the programs link in, and no
#   other, at the version that dpkg-query reports installed, with the purl
#   pkg:deb/ID/SOURCE@VERSION?distro=ID-VERSION_ID, its version
#   percent-encoded;
# - this system, as /etc/os-release names it by ID and VERSION_ID.
#
#   sbom.sh PACKAGE PYTHON SCHEMAS CXX [CXX_FLAG...]
#
# PACKAGE is the .deb, the .rpm or the zip, or a folder that holds exactly
# one of them. PYTHON is a python3 that has the jsonschema module. CXX and
# the flags after it are the build's compiler and flags, which name the
# archives that it links (-print-file-name). GRID_PROGRAMS_LINK says how
# the build linked the programs, as for package.sh; a MinGW-w64 build links
# every runtime in.
set -eu
unset CDPATH # so that cd goes where it is told, and prints nothing

name=sbom.sh
if [ $# -lt 4 ]; then
	echo "usage: $name PACKAGE PYTHON SCHEMAS CXX [CXX_FLAG...]" >&2
	exit 2
fi
package=$1
python=$2
schemas=$3
shift 3
package_name=grid-programs
LC_ALL=C
export LC_ALL
newline='
'

. "$(dirname "$0")/../../tools/shell-helpers.sh"
if [ -d "$package" ]; then
	package=$(only_one "package in $package" "$package"/*.deb \
	    "$package"/*.rpm "$package"/*.zip) || exit 1
fi
case $package in
/*) ;;
*) package=$PWD/$package ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir "$root"
case $package in
*.deb | *.rpm)
	sbom=usr/share/$package_name/$package_name.cdx.json
	bin=usr/bin
	case $package in
	*.deb)
		dpkg-deb -x "$package" "$root" &&
		    version=$(dpkg-deb -f "$package" Version)
		;;
	*.rpm)
		# rpm takes a path for a pattern, so it is given the name alone.
		(cd "$root" && rpm2cpio "$package" | cpio -idm --quiet) &&
		    version=$(cd "${package%/*}" && rpm -qp \
		    --queryformat '%{VERSION}' "./${package##*/}")
		;;
	esac || fail "cannot unpack $package"
	;;
*.zip)
	# One folder, named as the zip is: grid-programs-VERSION-win64.
	top=${package##*/}
	top=${top%.zip}
	version=${top%-win64}
	version=${version##*-}
	sbom=$top/$package_name.cdx.json
	bin=$top/bin
	"$python" -m zipfile -e "$package" "$root" ||
	    fail "cannot unpack $package"
	;;
*) fail "$package is no .deb, .rpm or zip" ;;
esac
[ -f "$root/$sbom" ] || fail "$package holds no SBOM $sbom"
"$python" -c 'import jsonschema' ||
    fail "$python has no jsonschema module (Debian's python3-jsonschema)"

# Valid by the schema, whose references to the other two are taken from
# their files by name; then one line for each component: its type, name,
# version, and its purl or SHA-256, "-" where it has none.
"$python" - "$schemas" "$root/$sbom" "$work/licences" >"$work/components" <<'END' ||
import json
import sys
import urllib.parse
from pathlib import Path

import jsonschema

schemas = Path(sys.argv[1])
document = json.loads(Path(sys.argv[2]).read_text())


def local(uri):
    name = urllib.parse.urlsplit(uri).path.rpartition("/")[2]
    return json.loads((schemas / name).read_text())


schema = local("bom-1.6.SNAPSHOT.schema.json")
try:  # jsonschema 4.18 and later
    from referencing import Registry, Resource

    retrieve = lambda uri: Resource.from_contents(local(uri))
    where = {"registry": Registry(retrieve=retrieve)}
except ImportError:
    where = {
        "resolver": jsonschema.RefResolver.from_schema(
            schema, handlers={"http": local, "https": local}
        )
    }
validator = jsonschema.validators.validator_for(schema)(
    schema, format_checker=jsonschema.FormatChecker(), **where
)
errors = list(validator.iter_errors(document))
for error in errors:
    path = "/".join(str(part) for part in error.absolute_path)
    print(f"{path}: {error.message}", file=sys.stderr)
if errors:
    sys.exit(1)
# The licences of all that the programs hold, the project's first, each
# once, as the RPM's License joins them; "-" where code linked in has none.
licences = [document["metadata"]["component"]["licenses"][0]["license"]["id"]]
for component in document.get("components", []):
    if component["type"] == "library":
        expressions = [l.get("expression") for l in component.get("licenses", [])]
        licences.append(expressions[0] if expressions and expressions[0] else "-")
Path(sys.argv[3]).write_text(" AND ".join(dict.fromkeys(licences)) + "\n")
for component in document.get("components", []):
    hashes = [h["content"] for h in component.get("hashes", [])
              if h["alg"] == "SHA-256"]
    print(component["type"], component["name"],
          component.get("version", "-"),
          component.get("purl", hashes[0] if hashes else "-"))
END
    fail "$sbom in $package is no valid CycloneDX 1.6 document"

# Prints the components of the type $1 as "NAME VERSION PURL-OR-SHA256".
components()
{
	while read -r type rest; do
		[ "$type" != "$1" ] || echo "$rest"
	done <"$work/components" | sort
}

[ -r /etc/os-release ] || fail "no /etc/os-release names this system"
# shellcheck disable=SC1091 # the system's own
os=$(. /etc/os-release && echo "${ID-} ${VERSION_ID-}")
os_id=${os% *}
os_version=${os#* }
[ "$(components operating-system)" = "$os_id $os_version -" ] ||
    fail "$sbom names the system" \
    "\"$(components operating-system)\", not \"$os_id $os_version\""

# Each program, of the package's version, by the SHA-256 of its file.
expected=$(cd "$root/$bin" && for program in *; do
	sum=$(sha256sum <"$program") && echo "$program $version ${sum%% *}"
done | sort)
[ -n "$expected" ] || fail "$package holds no programs in $bin"
[ "$(components application)" = "$expected" ] ||
    fail "$sbom names the programs" "$(components application)," \
    "where $package holds" "$expected"

# The code linked in is that of the archives that the linker takes, as its
# trace lists them, for a program that uses the C++ streams, linked the
# way that the build links the programs: the C library for a static PIE
# (glibc's libc_nonshared.a goes into every program that loads the C
# library), and the C++ and GCC runtimes, GCC's or LLVM's, for both.
case $("$@" -dumpmachine) in
*-mingw32) link=-static ;;
*)
	case ${GRID_PROGRAMS_LINK-} in
	static-pie) link="-fPIE -static-pie" ;;
	static-runtimes) link="-static-libstdc++ -static-libgcc" ;;
	shared) link= ;;
	*) fail "GRID_PROGRAMS_LINK is \"${GRID_PROGRAMS_LINK-}\", not" \
	    "static-pie, static-runtimes or shared" ;;
	esac
	;;
esac
archives=
if [ -n "$link" ]; then
	printf '#include <iostream>\nint main() { std::cout << 42 << std::endl; }\n' \
	    >"$work/probe.cpp"
	# shellcheck disable=SC2086 # the options hold no blanks
	"$@" $link "$work/probe.cpp" -o "$work/probe" -Wl,--trace >"$work/trace" ||
	    fail "$1 cannot link a program as the build links them"
	archives=$(sed -n 's/^[^/]*\(\/[^)]*[.]a\)[)]*.*$/\1/p' "$work/trace" |
	    grep -v '/libc_nonshared[.]a$' | sort -u)
	[ -n "$archives" ] || fail "the linker's trace names no archive"
fi

# Each archive's source package and version by dpkg, where dpkg knows every
# archive; none otherwise, as the package can then name none. A cross
# toolchain's copy comes from a package named *-cross, which names the code
# that it was built from in its Built-Using: glibc, for the C library's
# package, and the one source that the runtimes' name.
expected=
if command -v dpkg-query >/dev/null 2>&1; then
	for archive in $archives; do
		owner=$(dpkg-query -S "$(realpath "$archive")" 2>/dev/null) || {
			expected=
			break
		}
		owner=${owner%%: *}
		case $owner in
		*-cross)
			used=$(dpkg-query -W -f='${Built-Using}' "$owner" |
			    tr ',' '\n' | sed -n 's/^ *\([^ ]*\) (= \([^)]*\))$/\1 \2/p')
			glibc=$(printf '%s\n' "$used" | grep '^glibc ') || glibc=
			[ -n "$glibc" ] || [ "$(printf '%s\n' "$used" | wc -l)" -eq 1 ] ||
			    fail "$owner, which holds $archive, names more than" \
			    "one source in its Built-Using, and none is glibc"
			used=${glibc:-$used}
			;;
		*) used=$(dpkg-query -W -f='${source:Package} ${source:Version}' \
		    "$owner") ;;
		esac
		expected="$expected$used$newline"
	done
fi
expected=$(printf '%s' "$expected" | sort -u | while read -r source version; do
	encoded=$(printf '%s@%s' "$source" "$version" | sed 's/+/%2B/g')
	echo "$source $version" \
	    "pkg:deb/$os_id/$encoded?arch=source&distro=$os_id-$os_version"
done)
[ "$(components library)" = "$expected" ] ||
    fail "$sbom names the code linked in as" "$(components library)," \
    "where the linker takes archives of" "${expected:-no Debian package}"
# Each with its licence, which the RPM's License names too, after the
# project's own.
licences=$(cat "$work/licences")
case " $licences " in
*" - "*) fail "$sbom names code linked in without its licence" ;;
esac
case $package in
*.deb)
	built_using=$(components library | awk '{ print $1 " (= " $2 ")" }' |
	    paste -s -d '\t' - | sed 's/\t/, /g')
	[ "$(dpkg-deb -f "$package" Built-Using)" = "$built_using" ] ||
	    fail "$package's Built-Using is not what $sbom names:" "$built_using"
	;;
*.rpm)
	[ "$(cd "${package%/*}" && rpm -qp --queryformat '%{LICENSE}' \
	    "./${package##*/}")" = "$licences" ] ||
	    fail "$package's License is not $licences, as $sbom has it"
	;;
esac
# The same SBOM stands beside the package, for scanners to read before it is
# installed.
cmp -s "$package.cdx.json" "$root/$sbom" ||
    fail "$package.cdx.json is not the SBOM inside $package"
echo "$name: $sbom in $package is valid, and names its programs," \
    "what they carry and where from"
