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

# The toolchain is probed with CMake's checks, built with the build type's
# flags as the programs are. Those of the hardening and the static link make
# every warning an error (grid_strict_checks): g++ only warns of a stack
# protector or of stack clash protection that the target lacks, and the
# linker of a -z option that it does not know, and neither then protects
# anything. What each check did is in CMake's log of its checks
# (docs/hardening.md).
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)
include(CheckLinkerFlag)
include(CMakePushCheckState)
set(CMAKE_TRY_COMPILE_CONFIGURATION "${CMAKE_BUILD_TYPE}")
macro(grid_strict_checks)
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_FLAGS -Werror)
    set(CMAKE_REQUIRED_LINK_OPTIONS LINKER:--fatal-warnings)
endmacro()

# Notes a setting that the build adds only where the flags given lack it,
# as an extended regular expression that matches it in any form; the build
# folder's added-settings.txt lists them, for the test that checks that
# none is given twice (packaging/tests/distribution_flags.sh).
function(grid_added_setting regex)
    set_property(GLOBAL APPEND PROPERTY GRID_ADDED_SETTINGS "${regex}")
endfunction()

# Tells in RESULT, by the match or an empty one, whether the linker flags
# given hold the linker OPTION, as in -Wl,-z,now or -Wl,-z,relro,-z,now.
function(grid_given_linker_option result option)
    string(REGEX MATCH "[ ,]${option}[ ,]" found "${grid_given_link_flags}")
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Hardens the build with one feature: the compile options after COMPILE,
# the one linker option after LINKER, or the macro definition after DEFINE,
# which needs no check as it always compiles. Options count only where the
# target takes them (GRID_HAVE_NAME). The feature is given where the
# preprocessor condition GIVEN holds (GRID_GIVEN_NAME), as it does for a
# macro that the flags given or the compiler define (Ubuntu's g++ defines
# _FORTIFY_SOURCE), or where the linker flags given hold the option.
# GRID_HARDENED adds what is not given, and a compile option only where the
# flags given lack it as a word of its own: nothing is given twice
# (docs/hardening.md). The elf_hardening test then checks the programs for
# CHECK, which GRID_HARDENING_CHECKS records: where the feature is added,
# given, or the toolchain's DEFAULT, since a build that only checks checks
# what its flags ask for (Debian's, for one, bind at start only where every
# hardening feature is asked for).
function(grid_harden name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DEFAULT" "CHECK;DEFINE;GIVEN;LINKER"
        "COMPILE")
    string(REGEX REPLACE "=.*" "=" macro "${arg_DEFINE}")
    foreach(setting IN LISTS macro arg_COMPILE arg_LINKER)
        grid_added_setting("${setting}")
    endforeach()
    # A build that only checks adds nothing, so it needs to know only what
    # the test checks.
    if(NOT GRID_HARDENED AND NOT arg_CHECK)
        return()
    endif()
    if(arg_COMPILE)
        check_cxx_compiler_flag("${arg_COMPILE}" GRID_HAVE_${name})
    elseif(arg_LINKER)
        check_linker_flag(CXX "LINKER:${arg_LINKER}" GRID_HAVE_${name})
    endif()
    if((arg_COMPILE OR arg_LINKER) AND NOT GRID_HAVE_${name})
        return()
    endif()
    set(given "")
    if(arg_GIVEN)
        # Checked at every configure, as it follows the flags given.
        unset(GRID_GIVEN_${name} CACHE)
        check_cxx_source_compiles("
#if !(${arg_GIVEN})
#error not given
#endif
int main() { return 0; }" GRID_GIVEN_${name})
        set(given "${GRID_GIVEN_${name}}")
    elseif(arg_LINKER)
        grid_given_linker_option(given ${arg_LINKER})
    endif()
    if(GRID_HARDENED OR given OR arg_DEFAULT)
        list(APPEND GRID_HARDENING_CHECKS ${arg_CHECK})
        set(GRID_HARDENING_CHECKS "${GRID_HARDENING_CHECKS}" PARENT_SCOPE)
    endif()
    if(NOT GRID_HARDENED OR given)
        return()
    endif()
    add_compile_definitions(${arg_DEFINE})
    foreach(option IN LISTS arg_COMPILE)
        string(FIND "${grid_given_compile_flags}" " ${option} " found)
        if(arg_GIVEN OR found EQUAL -1)
            add_compile_options(${option})
        endif()
    endforeach()
    if(arg_LINKER)
        add_link_options(LINKER:${arg_LINKER})
    endif()
endfunction()

# The OpenSSF's Compiler Options Hardening Guide's recommended set, each
# flag where the target supports it; GRID_HARDENING_CHECKS lists what the
# elf_hardening test then checks. docs/hardening.md tells why each flag, and
# why -fcf-protection is not among them.
option(GRID_CHECK_HARDENING
    "Test that the programs are hardened (the elf_hardening test)" OFF)
if(GRID_HARDENED OR GRID_CHECK_HARDENING)
    grid_strict_checks()
    set(GRID_HARDENING_CHECKS "")
    # The programs are position-independent through CMake's own mechanism,
    # not the compiler's default, which m68k's compiler lacks; the checks
    # below then build as the programs do.
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        list(APPEND GRID_HARDENING_CHECKS pie)
        if(GRID_HARDENED)
            set(CMAKE_POSITION_INDEPENDENT_CODE ON)
        endif()
    endif()
    grid_harden(Z_RELRO LINKER -z,relro CHECK relro)
    grid_harden(Z_NOW LINKER -z,now CHECK bindnow)
    grid_harden(Z_NOEXECSTACK LINKER -z,noexecstack CHECK noexecstack DEFAULT)
    grid_harden(AS_NEEDED LINKER --as-needed)
    # It takes effect only where the code is optimized, and glibc warns that
    # it does nothing elsewhere, so there it counts as given.
    grid_harden(FORTIFY DEFINE _FORTIFY_SOURCE=3
        GIVEN "defined(_FORTIFY_SOURCE) || !defined(__OPTIMIZE__)")
    grid_harden(GLIBCXX_ASSERTIONS DEFINE _GLIBCXX_ASSERTIONS
        GIVEN "defined(_GLIBCXX_ASSERTIONS)")
    grid_harden(STACK_PROTECTOR COMPILE -fstack-protector-strong
        CHECK stackprotector
        GIVEN "defined(__SSP_STRONG__) || defined(__SSP_ALL__)")
    grid_harden(STACK_CLASH_PROTECTION COMPILE -fstack-clash-protection)
    # Probed together: g++ ignores -Wformat-security without -Wformat, and
    # says so.
    grid_harden(FORMAT COMPILE -Wformat -Werror=format-security)
    cmake_pop_check_state()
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
grid_added_setting("-f(file|debug|macro)-prefix-map=")
if(GRID_MAP_SOURCE_DIR AND
    NOT grid_given_compile_flags MATCHES " -f(file|debug|macro)-prefix-map=")
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()

# Coverage: every target instrumented for gcov; the coverage preset builds
# at -O0 so that each line's count is its own. Each run of a program, a test
# program or one that a test starts, adds its counts to the .gcda files
# beside the objects; gcov's runtime locks them while it merges, so tests may
# run in parallel. The tests make the report (tests/CMakeLists.txt).
option(GRID_COVERAGE "Instrument for g++'s coverage (gcov)" OFF)
if(GRID_COVERAGE)
    add_compile_options(--coverage)
    add_link_options(--coverage)
endif()
