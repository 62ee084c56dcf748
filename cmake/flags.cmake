# The compile and link flags of the build, each set written once here and
# chosen by an option, which the presets turn on. They apply to every target
# of the build, the tests included, so that what is tested is built as what
# ships. They are g++ and clang flags.

option(GRID_WARNINGS "Compile with the project's set of warnings" OFF)
option(GRID_HARDENED
    "Harden the programs as Debian's dpkg-buildflags does (hardening=+all)"
    OFF)
option(GRID_SANITIZE
    "Instrument with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GRID_WARNINGS)
    add_compile_options(-Wall -Wextra -Wpedantic -Wconversion
        -Wsign-conversion -Wshadow)
endif()

# Debian 12's flags for every package, but -fcf-protection: its static C
# library is built without it, so the link of a static program drops the
# CET marks that it would add to the programs' own code, and the
# instructions it adds would protect nothing. A stack that cannot be
# executed is the linker's default nearly everywhere, but not on MIPS,
# where the runtimes that the programs link in are not marked for it.
if(GRID_HARDENED)
    add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong
        -Wformat -Werror=format-security)
    add_link_options(LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
endif()

if(GRID_SANITIZE)
    set(grid_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${grid_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${grid_sanitizers})
endif()

# The fuzz targets link libFuzzer itself; the code they call is instrumented
# for its coverage.
if(BUILD_FUZZING)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Debug information and __FILE__ name the sources relative to the source
# folder, so that the build does not depend on where the sources are.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")

# Coverage: every target instrumented for gcov; the coverage preset builds
# at -O0 so that each line's count is its own. Each run of a program, a test
# program or one that a test starts, adds its counts to the .gcda files
# beside the objects; gcov's runtime locks them while it merges, so tests may
# run in parallel. The report is a target, not a test: a test would have to
# be made to run after every other, those that GoogleTest lists at test time
# included, while the coverage workflow simply builds it after its tests. It
# keeps to the source folder, which leaves GoogleTest and the system headers
# out, and leaves out the tests; it deletes the counts it has read, so that
# each report counts the runs since the one before.
option(GRID_COVERAGE "Instrument for g++'s coverage (gcov)" OFF)
if(GRID_COVERAGE)
    add_compile_options(--coverage)
    add_link_options(--coverage)
    find_program(GCOVR_EXECUTABLE gcovr REQUIRED)
    set(grid_coverage_html "${PROJECT_BINARY_DIR}/report/coverage.html")
    add_custom_target(coverage
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/report"
        COMMAND "${GCOVR_EXECUTABLE}" --root "${PROJECT_SOURCE_DIR}"
            --exclude tests/ --exclude-throw-branches
            --exclude-unreachable-branches --delete
            --txt --print-summary --html-details "${grid_coverage_html}"
            "${PROJECT_BINARY_DIR}"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Coverage of the programs' code, also in ${grid_coverage_html}"
        VERBATIM)
endif()
