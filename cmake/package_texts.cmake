# Writes the texts that the packages carry besides the programs and their
# pages, from the project's own LICENSE and CHANGELOG.md:
#
#   cmake -D CHANGELOG=<CHANGELOG.md> -D LICENSE=<LICENSE> -D NAME=<package>
#         -D VERSION=<version> -D MAINTAINER=<name <address>>
#         -D RPM_RELEASE=<release> -D GZIP=<gzip> -D OUTPUT_DIR=<folder>
#         -P package_texts.cmake
#
# OUTPUT_DIR gets debian/changelog.gz and debian/copyright, the Debian
# package's changelog and its copyright file in the machine-readable format,
# and rpm/changelog, the RPM's %changelog.
include("${CMAKE_CURRENT_LIST_DIR}/changelog.cmake")

grid_read_changelog(changelog PATH "${CHANGELOG}" NAME "${NAME}"
    MAINTAINER "${MAINTAINER}" RPM_RELEASE "${RPM_RELEASE}")
# A release whose changes are not written down yet must not go out with
# the last release's changelog.
if(NOT changelog_VERSION STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}: the newest release is "
        "${changelog_VERSION}, but the project's version is ${VERSION}")
endif()

file(WRITE "${OUTPUT_DIR}/debian/changelog" "${changelog_DEBIAN}")
file(WRITE "${OUTPUT_DIR}/rpm/changelog" "${changelog_RPM}")
# Without the file's name and time in the header (-n), as Debian's tools
# compress, so that the package does not depend on when it was built.
execute_process(
    COMMAND "${GZIP}" -9n -c "${OUTPUT_DIR}/debian/changelog"
    OUTPUT_FILE "${OUTPUT_DIR}/debian/changelog.gz"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GZIP} failed on ${OUTPUT_DIR}/debian/changelog")
endif()

# The copyright file: the holders from LICENSE's copyright line and the
# licence's text after it, each line indented by one space and an empty
# line written as " .".
file(READ "${LICENSE}" license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "${LICENSE}: no line \"Copyright (c) ...\" "
        "followed by the licence's text")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " terms " ${CMAKE_MATCH_2}")
string(REPLACE "\n \n" "\n .\n" terms "${terms}")
string(REPLACE "\n \n" "\n .\n" terms "${terms}")
file(WRITE "${OUTPUT_DIR}/debian/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${NAME}

Files: *
Copyright: ${holders}
License: Expat
${terms}
")
