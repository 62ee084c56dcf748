# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# The compile and link flags of the build, each set written once here and
# chosen by an option, which the presets turn on. They apply to every target
# of the build, the tests included, so that what is tested is built as what
# ships. They are g++ and clang flags.
#
# A plain build, with no option on, adds no flag to those it is given: a
# distribution builds with its own (CXXFLAGS and LDFLAGS, which CMake reads
# into CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS).

option(GRID_WARNINGS "Compile with the project's set of warnings" OFF)
option(GRID_HARDENED
    "Harden the programs as the OpenSSF's guide recommends, beyond Debian's dpkg-buildflags (hardening=+all), where the target supports it and the compiler and the flags given do not already"
    OFF)
option(GRID_SANITIZE
    "Instrument with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GRID_MAP_SOURCE_DIR
    "Name the sources relative to the source folder in debug information and __FILE__, where the flags given map no path of their own"
    OFF)

if(GRID_WARNINGS)
    add_compile_options(-Wall -Wextra -Wpedantic -Wconversion
        -Wsign-conversion -Wshadow)
endif()

# The flags that the build is given, for the build type in use.
string(TOUPPER "${CMAKE_BUILD_TYPE}" grid_build_type)
set(grid_given_compile_flags
    " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${grid_build_type}} ")
set(grid_given_link_flags
    " ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${grid_build_type}} ")

# Tells in RESULT whether SOURCE compiles and links with the flags given,
# for this build type (try_compile would take Debug's), and the compile
# options after COMPILE and link options after LINK; with NO_WARNING, a
# warning counts as a failure. With AFRESH the answer is worked out at
# every configure, so that it follows the flags given; otherwise it is kept
# in the cache.
function(grid_check_compiles result source)
    cmake_parse_arguments(PARSE_ARGV 2 arg "AFRESH;NO_WARNING" ""
        "COMPILE;LINK")
    include(CheckCXXSourceCompiles)
    include(CMakePushCheckState)
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_TRY_COMPILE_CONFIGURATION "${CMAKE_BUILD_TYPE}")
    list(JOIN arg_COMPILE " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${arg_LINK})
    if(arg_AFRESH)
        unset(${result} CACHE)
    endif()
    if(arg_NO_WARNING)
        check_cxx_source_compiles("${source}" ${result} FAIL_REGEX "[Ww]arning")
    else()
        check_cxx_source_compiles("${source}" ${result})
    endif()
    cmake_pop_check_state()
    set(${result} "${${result}}" PARENT_SCOPE)
endfunction()

# Tells in RESULT whether the compiler, with the flags given, defines the
# macros that the preprocessor CONDITION tests, as it does for the
# hardening it enables itself (Ubuntu's g++ defines _FORTIFY_SOURCE) or
# that the flags ask for.
function(grid_check_given result condition)
    grid_check_compiles(${result} "
#if !(${condition})
#error not given
#endif
int main() { return 0; }" AFRESH)
    set(${result} "${${result}}" PARENT_SCOPE)
endfunction()

# Tells in RESULT whether the linker flags given hold the linker OPTION,
# as in -Wl,-z,now or -Wl,-z,relro,-z,now.
function(grid_given_linker_option result option)
    string(REGEX MATCH "[ ,]${option}[ ,]" found "${grid_given_link_flags}")
    if(found)
        set(${result} ON PARENT_SCOPE)
    else()
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()

# Adds each compile option, or each linker option after LINKER, that the
# flags given do not hold already.
function(grid_add_options_not_given)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "COMPILE;LINKER")
    foreach(option IN LISTS arg_COMPILE)
        string(FIND "${grid_given_compile_flags}" " ${option} " found)
        if(found EQUAL -1)
            add_compile_options(${option})
        endif()
    endforeach()
    foreach(option IN LISTS arg_LINKER)
        grid_given_linker_option(given ${option})
        if(NOT given)
            add_link_options(LINKER:${option})
        endif()
    endforeach()
endfunction()

# Tells in RESULT whether the compiler takes the compile options after
# COMPILE, or links with the options after LINK, with neither an error nor
# a warning: g++ only warns of a stack protector or of stack clash
# protection that the target lacks, and the linker of a -z option it does
# not know, and neither then protects anything.
function(grid_check_supported result)
    grid_check_compiles(${result} "int main() { return 0; }" NO_WARNING
        ${ARGN})
    set(${result} "${${result}}" PARENT_SCOPE)
endfunction()

# The OpenSSF's Compiler Options Hardening Guide's recommended set, beyond
# Debian 12's own flags (hardening=+all): _FORTIFY_SOURCE at level 3, the
# C++ library's checks of bounds and preconditions (_GLIBCXX_ASSERTIONS),
# stack clash protection, and the linker's --as-needed. Each is used where
# the target supports it, for the targets of Debian's ports lack some (alpha
# and hppa have no stack protector, hppa's stack grows upwards); the
# elf_hardening test checks each program for what applies, which
# GRID_HARDENING_CHECKS lists. -fcf-protection is left out: Debian 12's
# static C library is built without it, so the static link drops the CET
# marks that it would add to the programs' own code. A stack that cannot be
# executed is the linker's default nearly everywhere, but not on MIPS,
# where the runtimes that the programs link in are not marked for it.
#
# What the compiler or the flags given already enable stays as it is, so
# that a distribution's own level of _FORTIFY_SOURCE is kept, and nothing
# is given twice. _FORTIFY_SOURCE takes effect only where the code is
# optimized, and glibc warns that it does nothing elsewhere. The programs
# are position-independent through CMake's own mechanism, not the
# compiler's default, which some ports' compilers (m68k's) do not have.
option(GRID_CHECK_HARDENING
    "Test that the programs are hardened (the elf_hardening test)" OFF)
if(GRID_HARDENED OR GRID_CHECK_HARDENING)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    grid_check_supported(GRID_HAVE_STACK_PROTECTOR
        COMPILE -fstack-protector-strong)
    grid_check_supported(GRID_HAVE_STACK_CLASH_PROTECTION
        COMPILE -fstack-clash-protection)
    foreach(option relro now noexecstack)
        string(TOUPPER "${option}" variable)
        grid_check_supported(GRID_HAVE_Z_${variable} LINK LINKER:-z,${option})
    endforeach()
    grid_check_supported(GRID_HAVE_AS_NEEDED LINK LINKER:--as-needed)

    # What tests/elf_hardening.sh checks the programs for: each check, after
    # the colon, whose support the variable before it says was found.
    set(GRID_HARDENING_CHECKS "")
    foreach(entry IN ITEMS CMAKE_CXX_LINK_PIE_SUPPORTED:pie
            GRID_HAVE_Z_RELRO:relro GRID_HAVE_Z_NOW:bindnow
            GRID_HAVE_Z_NOEXECSTACK:noexecstack
            GRID_HAVE_STACK_PROTECTOR:stackprotector)
        string(REPLACE ":" ";" entry "${entry}")
        list(GET entry 0 supported)
        list(GET entry 1 check)
        if(${supported})
            list(APPEND GRID_HARDENING_CHECKS ${check})
        endif()
    endforeach()
endif()
if(GRID_HARDENED)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    endif()
    grid_check_given(GRID_GIVEN_FORTIFY "defined(_FORTIFY_SOURCE)")
    grid_check_given(GRID_GIVEN_OPTIMIZE "defined(__OPTIMIZE__)")
    if(GRID_GIVEN_OPTIMIZE AND NOT GRID_GIVEN_FORTIFY)
        add_compile_definitions(_FORTIFY_SOURCE=3)
    endif()
    grid_check_given(GRID_GIVEN_GLIBCXX_ASSERTIONS
        "defined(_GLIBCXX_ASSERTIONS)")
    if(NOT GRID_GIVEN_GLIBCXX_ASSERTIONS)
        add_compile_definitions(_GLIBCXX_ASSERTIONS)
    endif()
    grid_check_given(GRID_GIVEN_STACK_PROTECTOR
        "defined(__SSP_STRONG__) || defined(__SSP_ALL__)")
    if(GRID_HAVE_STACK_PROTECTOR AND NOT GRID_GIVEN_STACK_PROTECTOR)
        add_compile_options(-fstack-protector-strong)
    endif()
    if(GRID_HAVE_STACK_CLASH_PROTECTION)
        grid_add_options_not_given(COMPILE -fstack-clash-protection)
    endif()
    grid_add_options_not_given(COMPILE -Wformat -Werror=format-security)
    foreach(option IN ITEMS z,relro z,now z,noexecstack)
        string(REPLACE "z," "" variable "${option}")
        string(TOUPPER "${variable}" variable)
        if(GRID_HAVE_Z_${variable})
            grid_add_options_not_given(LINKER -${option})
        endif()
    endforeach()
    if(GRID_HAVE_AS_NEEDED)
        grid_add_options_not_given(LINKER --as-needed)
    endif()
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
# folder, so that the build does not depend on where the sources are. A
# distribution that maps the paths itself, as Ubuntu maps them to its
# source package's folder, keeps its own mapping: the compiler takes the
# last one given, which would be this one.
if(GRID_MAP_SOURCE_DIR AND
    NOT grid_given_compile_flags MATCHES " -f(file|debug|macro)-prefix-map=")
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()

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
