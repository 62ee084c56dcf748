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
