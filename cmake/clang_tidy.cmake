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
        OUTPUT_VARIABLE grid_clang_tidy_version
        ERROR_QUIET RESULT_VARIABLE grid_clang_tidy_status)
    if(NOT grid_clang_tidy_status EQUAL 0)
        message(FATAL_ERROR "CMAKE_CXX_CLANG_TIDY: ${grid_clang_tidy} --version"
            " fails (${grid_clang_tidy_status})")
    endif()
    string(REGEX MATCH "LLVM version ([0-9]+)" grid_clang_tidy_version
        "${grid_clang_tidy_version}")
    set(grid_clang_tidy_major "${CMAKE_MATCH_1}")
    string(REPLACE ";" " and " grid_tried "${GRID_CLANG_TIDY_TRIED_VERSIONS}")
    if(NOT grid_clang_tidy_major)
        message(WARNING "${grid_clang_tidy} does not tell its LLVM version;"
            " .clang-tidy has been tried with clang-tidy ${grid_tried} only")
    elseif(NOT grid_clang_tidy_major IN_LIST GRID_CLANG_TIDY_TRIED_VERSIONS)
        message(WARNING "clang-tidy ${grid_clang_tidy_major} has not been"
            " tried with .clang-tidy (tried: ${grid_tried}): what it finds,"
            " or fails to find, may be down to the version. Once the"
            " tidy workflow passes with it, add it to"
            " GRID_CLANG_TIDY_TRIED_VERSIONS in cmake/clang_tidy.cmake.")
    else()
        message(STATUS "clang-tidy ${grid_clang_tidy_major}, tried with .clang-tidy")
    endif()
endif()
