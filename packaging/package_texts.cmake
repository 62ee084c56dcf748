# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Writes the texts that the packages carry into grid_texts_dir, each made
# from the one file that holds its facts: the Debian changelog and the
# RPM's %changelog from CHANGELOG.md, the Debian copyright file from the
# licence. Sets grid_debian_changelog, grid_rpm_changelog and
# grid_debian_copyright to their paths, and grid_newest_release_time to the
# newest entry's time in seconds since 1970, for source_date.cmake.
#
# Expects PROJECT_NAME, PROJECT_VERSION, CPACK_PACKAGE_CONTACT,
# CPACK_RPM_PACKAGE_RELEASE, grid_changelog_md, grid_licence and
# grid_texts_dir. It runs when CMake configures, since the packages' time
# stamp is needed then, and also as a script, which the test changelog_checks
# gives other changelogs:
#
#   cmake -D PROJECT_NAME=... -D grid_changelog_md=... [-D ...] -P package_texts.cmake
#
# CHANGELOG.md's lines are taken as they stand, wrapped as the file wraps
# them. Every fault in it stops CMake with a message that names the file.

# As a script, CMake would expand the texts again where they are written
# (CMP0053's old behaviour); the project's own configure has the new one.
cmake_policy(SET CMP0053 NEW)

set(grid_debian_changelog "${grid_texts_dir}/debian/changelog")
set(grid_rpm_changelog "${grid_texts_dir}/rpm/changelog")
set(grid_debian_copyright "${grid_texts_dir}/debian/copyright")
find_program(DATE_EXECUTABLE date REQUIRED)

function(grid_changelog_fault)
    string(CONCAT text ${ARGN})
    message(FATAL_ERROR "${grid_changelog_md}: ${text}")
endfunction()

# A line of 78 bytes becomes one of 80 in the Debian changelog, which
# indents by two more; lintian finds a longer one too long.
set(grid_longest_line 78)

# The entries, numbered from 1, the newest first: grid_version_N,
# grid_day_N, and the changes as each changelog writes them.
file(READ "${grid_changelog_md}" grid_text)
string(APPEND grid_text "\n")
set(grid_entries 0)
# The lines are taken one by one, not as a list, since a change may hold
# the ; and the brackets that a list splits at.
while(grid_text MATCHES "^([^\n]*)\n(.*)$")
    set(grid_line "${CMAKE_MATCH_1}")
    set(grid_text "${CMAKE_MATCH_2}")
    string(LENGTH "${grid_line}" grid_length)

    if(grid_line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        set(grid_version "${CMAKE_MATCH_1}")
        set(grid_day "${CMAKE_MATCH_2}")
        if(grid_entries EQUAL 0 AND NOT grid_version STREQUAL PROJECT_VERSION)
            grid_changelog_fault("the newest entry is of ${grid_version}, "
                "but project() in CMakeLists.txt gives ${PROJECT_VERSION}: "
                "a release adds its entry at the top.")
        elseif(grid_entries GREATER 0 AND
                NOT grid_version VERSION_LESS grid_version_${grid_entries})
            grid_changelog_fault("${grid_version} comes after "
                "${grid_version_${grid_entries}}: the entries run newest "
                "first, each of a lower version than the one before it.")
        elseif(grid_entries GREATER 0 AND
                grid_day STRGREATER grid_day_${grid_entries})
            grid_changelog_fault("${grid_version} is dated ${grid_day}, "
                "after ${grid_version_${grid_entries}} of "
                "${grid_day_${grid_entries}}: the entries run newest first.")
        endif()
        math(EXPR grid_entries "${grid_entries} + 1")
        set(grid_version_${grid_entries} "${grid_version}")
        set(grid_day_${grid_entries} "${grid_day}")
        set(grid_debian_${grid_entries} "")
        set(grid_rpm_${grid_entries} "")
    elseif(grid_line STREQUAL "" OR
            (grid_entries EQUAL 0 AND NOT grid_line MATCHES "^## "))
        # The introduction, and the empty lines between entries.
    elseif(grid_length GREATER grid_longest_line)
        grid_changelog_fault("\"${grid_line}\" is longer than "
            "${grid_longest_line} bytes, and too long for the Debian changelog.")
    elseif(grid_line MATCHES "^(- |  +)([^ ].*)$")
        # A change, or a further line of one, indented as each changelog
        # indents them; rpmbuild expands macros in its %changelog.
        if(CMAKE_MATCH_1 STREQUAL "- ")
            string(APPEND grid_debian_${grid_entries} "  * ")
            set(grid_rpm_indent "- ")
        elseif(grid_debian_${grid_entries} STREQUAL "")
            grid_changelog_fault("\"${grid_line}\" is indented, but "
                "continues no change.")
        else()
            string(APPEND grid_debian_${grid_entries} "    ")
            set(grid_rpm_indent "  ")
        endif()
        string(APPEND grid_debian_${grid_entries} "${CMAKE_MATCH_2}\n")
        string(REPLACE "%" "%%" grid_rpm_line "${CMAKE_MATCH_2}")
        string(APPEND grid_rpm_${grid_entries} "${grid_rpm_indent}${grid_rpm_line}\n")
    else()
        grid_changelog_fault("cannot read \"${grid_line}\": after the "
            "introduction, each line is a heading \"## VERSION (YYYY-MM-DD)\", "
            "a change \"- CHANGE\", a further line of a change, indented, "
            "or empty.")
    endif()
endwhile()
if(grid_entries EQUAL 0)
    grid_changelog_fault("no entry \"## VERSION (YYYY-MM-DD)\": the "
        "packages' changelogs are made from its entries.")
endif()

# Each entry is stamped at the start of its day, and one second later for
# each entry of that day before it, so that a second release on a day is
# later than the first, as lintian asks of the Debian changelog. The texts
# are made from the oldest entry up, so the time kept last is the newest's.
set(grid_debian_text "")
set(grid_rpm_text "")
set(grid_older_day "")
foreach(grid_entry RANGE ${grid_entries} 1 -1)
    set(grid_version "${grid_version_${grid_entry}}")
    set(grid_day "${grid_day_${grid_entry}}")
    if(grid_day STREQUAL grid_older_day)
        math(EXPR grid_second "${grid_second} + 1")
    else()
        set(grid_second 0)
    endif()
    set(grid_older_day "${grid_day}")
    execute_process(
        COMMAND "${DATE_EXECUTABLE}" -u -d "${grid_day} 00:00 UTC ${grid_second} seconds"
            "+%s%n%a, %d %b %Y %T +0000%n%a %b %d %Y"
        OUTPUT_VARIABLE grid_dates OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE grid_status ERROR_QUIET)
    if(NOT grid_status EQUAL 0)
        grid_changelog_fault("${grid_version} is dated ${grid_day}, which is no day.")
    endif()
    string(REPLACE "\n" ";" grid_dates "${grid_dates}")
    list(GET grid_dates 0 grid_newest_release_time)
    list(GET grid_dates 1 grid_debian_date)
    list(GET grid_dates 2 grid_rpm_date)
    if(NOT grid_entry EQUAL grid_entries)
        # An empty line between entries, as dch and rpmbuild write them.
        string(PREPEND grid_debian_text "\n")
        string(PREPEND grid_rpm_text "\n")
    endif()
    string(PREPEND grid_debian_text
        "${PROJECT_NAME} (${grid_version}) unstable; urgency=medium\n\n"
        "${grid_debian_${grid_entry}}\n"
        " -- ${CPACK_PACKAGE_CONTACT}  ${grid_debian_date}\n")
    string(PREPEND grid_rpm_text
        "* ${grid_rpm_date} ${CPACK_PACKAGE_CONTACT} - "
        "${grid_version}-${CPACK_RPM_PACKAGE_RELEASE}\n"
        "${grid_rpm_${grid_entry}}")
endforeach()

# The licence's terms are what follows its copyright notice; DEP-5 writes
# them each line indented by a space, an empty line as a ".".
file(READ "${grid_licence}" grid_licence_text)
if(NOT grid_licence_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "${grid_licence} has no line \"Copyright (c) "
        "HOLDER\" followed by an empty line and the licence's terms.")
endif()
set(grid_copyright_holder "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " grid_licence_terms " ${CMAKE_MATCH_2}")
# Each replacement consumes the line feed that ends an empty line, so the
# next of a run of them is left for another round.
while(grid_licence_terms MATCHES "\n \n")
    string(REPLACE "\n \n" "\n .\n" grid_licence_terms "${grid_licence_terms}")
endwhile()
set(grid_copyright_text [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @PROJECT_NAME@

Files: *
Copyright: @grid_copyright_holder@
License: Expat
@grid_licence_terms@
]])

# file(CONFIGURE) writes a file only where its text changes, so that what
# is made from it is not made again at each configure; a text is given as
# one variable, which it does not expand further.
file(CONFIGURE OUTPUT "${grid_debian_changelog}" CONTENT "@grid_debian_text@" @ONLY)
file(CONFIGURE OUTPUT "${grid_rpm_changelog}" CONTENT "@grid_rpm_text@" @ONLY)
string(CONFIGURE "${grid_copyright_text}" grid_copyright_text @ONLY)
file(CONFIGURE OUTPUT "${grid_debian_copyright}" CONTENT "@grid_copyright_text@" @ONLY)
