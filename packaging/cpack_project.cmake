# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Read by cpack once for each generator, with CPACK_GENERATOR naming it.

# The install components each package is made of; `cmake --install` alone
# takes the programs and the plain manual pages.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL programs man-gz deb sbom)
elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(CPACK_COMPONENTS_ALL programs man-gz rpm sbom)
    # cpack's RPM generator reads the changelog from a path that it leaves
    # unquoted, and so splits at a space; it gets a copy in the folder that
    # it makes the package in, as rpmbuild takes no path with a space there
    # either.
    set(grid_rpm_changelog "${CPACK_PACKAGE_DIRECTORY}/rpm-changelog")
    file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
    file(COPY_FILE "${CPACK_RPM_CHANGELOG_FILE}" "${grid_rpm_changelog}")
    set(CPACK_RPM_CHANGELOG_FILE "${grid_rpm_changelog}")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENTS_ALL programs windows sbom)
    # Unpacked, it makes one folder named as it is.
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    message(FATAL_ERROR "grid-programs makes no ${CPACK_GENERATOR} package")
endif()

# cpack stamps every file of a DEB or ZIP with SOURCE_DATE_EPOCH; rpmbuild,
# as told in the spec file, makes it the build time and lowers any later
# file time to it. rpmbuild inherits it from here.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_GRID_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_GRID_SOURCE_DATE_EPOCH}")
endif()
