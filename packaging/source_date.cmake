# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sets CPACK_GRID_SOURCE_DATE_EPOCH, when CMake configures, to the time
# stamp of every file and folder in a package. SOURCE_DATE_EPOCH, where it
# is set as the packages are made, comes first (cpack_project.cmake); then
# the first of these that is there:
#
# 1. in a git clone of the project, the time of the last commit;
# 2. in sources made by `git archive`, the same time, which `git archive`
#    writes into source_date.txt (its export-subst attribute in
#    .gitattributes);
# 3. otherwise, as in a copy of the files alone, the time of the newest
#    entry in the packages' changelogs, which package_texts.cmake sets in
#    grid_newest_release_time.
#
# Why: docs/hardening.md ("Reproducible builds").
set(CPACK_GRID_SOURCE_DATE_EPOCH "")

find_package(Git QUIET)
# Only this project's own history counts, not that of a repository that a
# copy of its sources happens to lie in.
if(Git_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE CPACK_GRID_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

if(NOT CPACK_GRID_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/source_date.txt"
        CPACK_GRID_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
endif()

if(NOT CPACK_GRID_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(CPACK_GRID_SOURCE_DATE_EPOCH "${grid_newest_release_time}")
endif()
