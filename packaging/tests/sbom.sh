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

. "$(dirname "$0")/find_package.sh"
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
"$python" - "$schemas" "$root/$sbom" >"$work/components" <<'END' ||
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

# The archives of the runtimes that the programs carry, as each way of
# linking takes them in: the C library for a static PIE, and the C++ and
# GCC runtimes, GCC's or LLVM's, for both.
if printf '#include <version>\n' | "$@" -x c++ -E -dM - |
    grep -q _LIBCPP_VERSION; then
	runtimes="libc++.a libc++abi.a libgcc.a libgcc_eh.a"
else
	runtimes="libstdc++.a libgcc.a libgcc_eh.a"
fi
case $("$@" -dumpmachine) in
*-mingw32) archives="$runtimes libwinpthread.a libmingwex.a" ;;
*)
	case ${GRID_PROGRAMS_LINK-} in
	static-pie) archives="libc.a $runtimes" ;;
	static-runtimes) archives=$runtimes ;;
	shared) archives= ;;
	*) fail "GRID_PROGRAMS_LINK is \"${GRID_PROGRAMS_LINK-}\", not" \
	    "static-pie, static-runtimes or shared" ;;
	esac
	;;
esac

# Their source packages, where dpkg knows every archive; none otherwise,
# as the package can then name none.
owners=
if command -v dpkg-query >/dev/null 2>&1; then
	for archive in $archives; do
		path=$("$@" -print-file-name="$archive") ||
		    fail "$1 cannot find $archive"
		owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null) || {
			owners=
			break
		}
		owners="$owners ${owner%%: *}"
	done
fi
expected=
if [ -n "$owners" ]; then
	# shellcheck disable=SC2086 # package names hold no blanks
	expected=$(dpkg-query -W -f='${source:Package} ${source:Version}\n' \
	    $owners | sort -u | while read -r source source_version; do
		encoded=$(printf '%s@%s' "$source" "$source_version" |
		    sed 's/+/%2B/g')
		echo "$source $source_version" \
		    "pkg:deb/$os_id/$encoded?distro=$os_id-$os_version"
	done | sort)
fi
[ "$(components library)" = "$expected" ] ||
    fail "$sbom names the code linked in as" "$(components library)," \
    "where the archives are of" "${expected:-no Debian package}"
echo "$name: $sbom in $package is valid, and names its programs," \
    "what they carry and where from"
