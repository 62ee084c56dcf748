# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# The clang-tidy versions that .clang-tidy has been tried with: those of
# Debian 12 and 13, which CI runs. Every finding fails the build, but what a
# version finds is its own: a newer one adds checks and changes old ones,
# and may drop some. Another version is therefore named at configure time,
# loudly, rather than refused: its findings fail the build all the same, and
# the warning tells whoever reads them, or sees it pass, that the version
# is untried, not the change.
set(GRID_CLANG_TIDY_TRIED_VERSIONS 14 19)

if(CMAKE_CXX_CLANG_TIDY)
    list(GET CMAKE_CXX_CLANG_TIDY 0 grid_clang_tidy)
    execute_process(COMMAND "${grid_clang_tidy}" --version
        OUTPUT_VARIABLE grid_clang_tidy_version COMMAND_ERROR_IS_FATAL ANY)
    # "Debian LLVM version 14.0.6"; a version it does not tell is untried.
    string(REGEX MATCH "LLVM version ([0-9]+)" grid_clang_tidy_version
        "${grid_clang_tidy_version}")
    string(REPLACE ";" " and " grid_tried "${GRID_CLANG_TIDY_TRIED_VERSIONS}")
    if(CMAKE_MATCH_1 IN_LIST GRID_CLANG_TIDY_TRIED_VERSIONS)
        message(STATUS "clang-tidy ${CMAKE_MATCH_1}, tried with .clang-tidy")
    else()
        message(WARNING "${grid_clang_tidy} is of LLVM version "
            "\"${CMAKE_MATCH_1}\", which .clang-tidy has not been tried with "
            "(tried: ${grid_tried}): what it finds, or "
            "fails to find, may be down to the version. Once the tidy workflow "
            "passes with it, add it to GRID_CLANG_TIDY_TRIED_VERSIONS here.")
    endif()
endif()
