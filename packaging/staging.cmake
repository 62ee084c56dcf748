# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Run by cpack once it has installed what a package holds into its staging
# folder, and before it makes the package (CPACK_PRE_BUILD_SCRIPTS).

# cpack's generators find the staged files with patterns, which take
# brackets, * and ? in the folder's path for patterns too and then find
# nothing: the package would be empty.
if(CPACK_TEMPORARY_DIRECTORY MATCHES "[][*?]")
    message(FATAL_ERROR "cpack cannot make the ${CPACK_GENERATOR} package "
        "in ${CPACK_TEMPORARY_DIRECTORY}, whose path holds [, ], * or ?: "
        "its file search would take them for patterns and find nothing. "
        "Make the package in another folder (cpack -B).")
endif()

# The package's CycloneDX SBOM, for the scanners that security teams run
# (docs/hardening.md), filled in here as only the staged programs are
# stripped as packaged: sbom.json.in, as installed, with each program and
# its SHA-256, and each Debian source package whose code they carry linked
# in, with its version and licence. The purl marks it as a source package
# (arch=source) and names the release, as grype takes it where the SBOM
# lies in another system, in the RPM or the zip.
# It holds no time and nothing else that differs between builds. The
# programs are those in the bin/ of the staged prefix, /usr or the zip's
# folder.
file(GLOB grid_bin LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*/*/bin")
file(GLOB grid_programs RELATIVE "${grid_bin}" "${grid_bin}/*")
foreach(source version licence IN ZIP_LISTS CPACK_GRID_BUNDLED_SOURCES
        CPACK_GRID_BUNDLED_VERSIONS CPACK_GRID_BUNDLED_LICENCES)
    # The version percent-encoded, as a purl writes a "+".
    string(REPLACE "+" "%2B" grid_purl "${source}@${version}")
    string(CONFIGURE [[@grid_components@,
    {"type": "library", "name": "@source@", "version": "@version@",
      "licenses": [{"expression": "@licence@"}], "purl":
      "pkg:deb/@CPACK_GRID_OS_ID@/@grid_purl@?arch=source&distro=@CPACK_GRID_OS_ID@-@CPACK_GRID_OS_VERSION_ID@"}]]
        grid_components @ONLY)
endforeach()
foreach(program IN LISTS grid_programs)
    file(SHA256 "${grid_bin}/${program}" grid_sha256)
    string(CONFIGURE [[@grid_components@,
    {"type": "application", "name": "@program@", "version": "@CPACK_PACKAGE_VERSION@",
      "hashes": [{"alg": "SHA-256", "content": "@grid_sha256@"}]}]] grid_components @ONLY)
endforeach()
file(GLOB_RECURSE grid_sbom "${CPACK_TEMPORARY_DIRECTORY}/*.cdx.json")
configure_file("${grid_sbom}" "${grid_sbom}" @ONLY)

# The folders that cpack makes there on its own, usr/ and usr/share/ among
# them, follow the builder's umask; each gets the mode that the install gives
# the folders it makes (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS), so that
# the packages are the same under any umask. The files keep the modes that
# install() gave them.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
    DIRECTORY_PERMISSIONS ${CPACK_GRID_DIRECTORY_PERMISSIONS})

# Every file and folder gets the packages' time stamp, whatever the time of
# the file that it was installed from: cpack stamps a DEB or ZIP so, but
# rpmbuild lowers only the later times to it and keeps the earlier ones.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND find "${CPACK_TEMPORARY_DIRECTORY}"
            -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
        COMMAND_ERROR_IS_FATAL ANY)
endif()
