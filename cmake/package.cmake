# The packages, made by `cpack` from what `cmake --install` puts in place:
# on Linux a Debian package and an RPM, on Windows a zip. Each takes the
# install components that it needs (cmake/cpack_project.cmake): the
# programs, and the pages and texts in its own form, which a plain
# `cmake --install` leaves out.
include(cmake/changelog.cmake)

set(CPACK_PACKAGE_CONTACT
    "Seed 262c95c2 maintainers <maintainers@users.noreply.c-seed-262c95c2.example>")
set(CPACK_PACKAGE_VENDOR "the grid-programs authors")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB RPM)
endif()
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Follows the summary line, which is the project's description.
set(CPACK_PACKAGE_DESCRIPTION [[
grid-right-left and grid-bottom-up read a size from 1 to 10 on standard
input and print a square of the numbers 1 to n squared, one row a line,
each number right-aligned in three columns and followed by a space.
grid-right-left numbers each row from right to left, the top row first;
grid-bottom-up numbers each row from left to right, the bottom row first.]])
# The dependencies are those of the programs as linked: none when they are
# static, the C and C++ runtimes otherwise.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include("${CMAKE_CURRENT_LIST_DIR}/package_cross.cmake")
endif()
set(CPACK_STRIP_FILES ON)

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_RELEASE 1)
# The folders that the system's own packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/licenses /usr/share/man /usr/share/man/man1)
set(CPACK_RPM_USER_FILELIST
    "%license /usr/share/licenses/${PROJECT_NAME}/LICENSE")
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/package/rpm/changelog")
# No build host and, with SOURCE_DATE_EPOCH, no build time: the package is
# then the same wherever and whenever it is built. The links by build ID are
# for debug information, which the package has none of.
set(CPACK_RPM_SPEC_MORE_DEFINE [[
%define packager @CPACK_PACKAGE_CONTACT@
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1]])
string(CONFIGURE "${CPACK_RPM_SPEC_MORE_DEFINE}" CPACK_RPM_SPEC_MORE_DEFINE @ONLY)

# Every file in a package gets the same time, which SOURCE_DATE_EPOCH gives
# when it is set. Where it is not, that is the time of the last commit, or,
# without git, the day of the newest release in the changelog.
grid_read_changelog(grid_changelog PATH "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
    NAME "${PROJECT_NAME}" MAINTAINER "${CPACK_PACKAGE_CONTACT}" RPM_RELEASE 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
set(CPACK_GRID_SOURCE_DATE_EPOCH "${grid_changelog_EPOCH}")
find_package(Git QUIET)
if(Git_FOUND)
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE grid_git_top OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE grid_git_status ERROR_QUIET)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" grid_source_dir)
    # Only this project's own history counts, not that of a repository
    # that a copy of its sources happens to lie in.
    if(grid_git_status EQUAL 0 AND grid_git_top STREQUAL grid_source_dir)
        execute_process(
            COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE grid_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE grid_git_status ERROR_QUIET)
        if(grid_git_status EQUAL 0 AND grid_commit_time MATCHES "^[0-9]+$")
            set(CPACK_GRID_SOURCE_DATE_EPOCH "${grid_commit_time}")
        endif()
    endif()
endif()

if(NOT WIN32)
    # The changelogs and the copyright file, made from CHANGELOG.md and
    # LICENSE on every build that changes them.
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(grid_package_texts
        "${PROJECT_BINARY_DIR}/package/debian/changelog.gz"
        "${PROJECT_BINARY_DIR}/package/debian/copyright"
        "${PROJECT_BINARY_DIR}/package/rpm/changelog")
    add_custom_command(
        OUTPUT ${grid_package_texts}
        COMMAND "${CMAKE_COMMAND}"
            -D "CHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md"
            -D "LICENSE=${PROJECT_SOURCE_DIR}/LICENSE"
            -D "NAME=${PROJECT_NAME}"
            -D "VERSION=${PROJECT_VERSION}"
            -D "MAINTAINER=${CPACK_PACKAGE_CONTACT}"
            -D "RPM_RELEASE=${CPACK_RPM_PACKAGE_RELEASE}"
            -D "GZIP=${GZIP_EXECUTABLE}"
            -D "OUTPUT_DIR=${PROJECT_BINARY_DIR}/package"
            -P "${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake"
        DEPENDS
            "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
            "${PROJECT_SOURCE_DIR}/LICENSE"
            "${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/changelog.cmake"
        COMMENT "Writing the packages' changelogs and copyright file"
        VERBATIM)
    add_custom_target(package_texts ALL DEPENDS ${grid_package_texts})

    set(grid_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
    install(FILES
            "${PROJECT_BINARY_DIR}/package/debian/changelog.gz"
            "${PROJECT_BINARY_DIR}/package/debian/copyright"
        DESTINATION "${grid_doc_dir}"
        COMPONENT deb EXCLUDE_FROM_ALL)
    # The override is for the static link alone; lintian reports an override
    # that nothing needs.
    if(GRID_STATIC_PIE AND GRID_HAVE_STATIC_PIE)
        install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
            RENAME "${PROJECT_NAME}"
            COMPONENT deb EXCLUDE_FROM_ALL)
    endif()
    install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME}"
        COMPONENT rpm EXCLUDE_FROM_ALL)
else()
    install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
            "${PROJECT_SOURCE_DIR}/packaging/README.txt"
        DESTINATION .
        COMPONENT windows EXCLUDE_FROM_ALL)
endif()

include(CPack)
