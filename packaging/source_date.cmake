# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Sets grid_source_date_epoch to the time that every file in a package gets
# where SOURCE_DATE_EPOCH is not set, so that the packages are the same
# wherever and whenever they are built: the time of the last commit in a
# clone, the same time stamped into a tarball made by `git archive` (the
# export-subst attribute of source_date.txt), and otherwise the time of the
# newest entry in the packages' changelogs, which package_texts.cmake sets
# in grid_newest_release_time. CONTRIBUTING.md ("Releases") gives the order.
set(grid_source_date_epoch "")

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
            OUTPUT_VARIABLE grid_source_date_epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()

if(NOT grid_source_date_epoch MATCHES "^[0-9]+$")
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/source_date.txt"
        grid_source_date_epoch LIMIT_COUNT 1)
endif()

if(NOT grid_source_date_epoch MATCHES "^[0-9]+$")
    set(grid_source_date_epoch "${grid_newest_release_time}")
endif()
