# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# CTest starts the test programs through the build's emulator, Wine or QEMU,
# by itself. A test that starts the programs on its own, from a test program
# or a script that runs on the build machine, starts them through the
# launcher that this writes, GRID_RUN_ON_TARGET, as a program built for
# another system does not start there; in a native build it is empty. Under
# Wine a test program is itself a Windows program, which starts the others
# as Windows does, so only the scripts use it there.
set(GRID_RUN_ON_TARGET "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Each word in single quotes for the shell, a quote in one as '\''.
    list(TRANSFORM CMAKE_CROSSCOMPILING_EMULATOR REPLACE "'" [['\\'']]
        OUTPUT_VARIABLE grid_emulator_words)
    list(JOIN grid_emulator_words "' '" grid_emulator_words)
    set(grid_emulator_words "'${grid_emulator_words}'")
    set(GRID_RUN_ON_TARGET "${PROJECT_BINARY_DIR}/run-on-target")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/run-on-target.in"
        "${GRID_RUN_ON_TARGET}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# Under Wine, the first start in a prefix makes it, and the first after an
# upgrade of Wine brings it up to date, which takes longer than a test may
# take. When CTest starts, listing the tests of a test program that is new
# does that, in the time that listing has; where none is new, the test
# wine_prefix does it first, in a time of its own, as every test that
# starts a program under Wine requires the fixture that
# GRID_RUN_ON_TARGET_FIXTURE names. It runs wineboot, and fails where Wine
# cannot start a program in the prefix.
set(GRID_RUN_ON_TARGET_FIXTURE "")
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(GRID_RUN_ON_TARGET_FIXTURE wine_prefix)
    add_test(NAME wine_prefix
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot)
    set_tests_properties(wine_prefix PROPERTIES
        FIXTURES_SETUP wine_prefix TIMEOUT 120)
endif()
