# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Writes the texts that the packages carry into the build folder, each made
# from the one file that holds its facts: the Debian changelog and the
# RPM's %changelog from CHANGELOG.md, the Debian copyright file from the
# licence. Sets grid_debian_changelog, grid_rpm_changelog and
# grid_debian_copyright to their paths, and grid_newest_release_time to the
# newest release's day in seconds since 1970, for source_date.cmake.
#
# They are written when CMake configures rather than by a build step: the
# newest release's day is needed then anyway, for the packages' time stamp
# that cpack is configured with, so CHANGELOG.md has to be read then, and a
# change to it has to configure again. Reading it once, here, keeps one
# reader of its format.
#
# Expects CPACK_PACKAGE_CONTACT, the packages' maintainer,
# CPACK_RPM_PACKAGE_RELEASE, and grid_licence, the licence's text.

set(grid_changelog_md "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
set(grid_debian_changelog "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog")
set(grid_rpm_changelog "${CMAKE_CURRENT_BINARY_DIR}/rpm/changelog")
set(grid_debian_copyright "${CMAKE_CURRENT_BINARY_DIR}/debian/copyright")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${grid_changelog_md}" "${grid_licence}")

# A change's text is broken into lines of this many columns at most, which
# with the Debian changelog's indent of four makes 78, short of the 80 at
# which lintian finds a line of a changelog too long.
set(grid_change_width 74)

# Sets OUT to TEXT broken at spaces into lines of grid_change_width bytes at
# most, a word longer than that on a line of its own. The lines are joined
# by a line feed, with no line feed after the last.
function(grid_wrap out text)
    string(REGEX REPLACE "[ \t]+" " " text "${text}")
    string(STRIP "${text}" text)
    set(wrapped "")
    set(line "")
    # The text is taken a word at a time with string(FIND), not as a list,
    # since a change may hold the ; and the brackets that a list splits at.
    string(APPEND text " ")
    while(NOT text STREQUAL "")
        string(FIND "${text}" " " word_end)
        string(SUBSTRING "${text}" 0 ${word_end} word)
        math(EXPR word_end "${word_end} + 1")
        string(SUBSTRING "${text}" ${word_end} -1 text)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER grid_change_width)
            string(APPEND wrapped "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endwhile()
    set(${out} "${wrapped}${line}" PARENT_SCOPE)
endfunction()

# Sets OUT to the number of days from 1970-01-01 to the day given, in the
# Gregorian calendar, by integer arithmetic alone (Howard Hinnant's
# days_from_civil, for years from 1 on): the weekday and the time stamp
# then depend on no locale, time zone or tool.
function(grid_days_since_1970 out year month day)
    # The year is counted from 1 March, so that a leap day ends it.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4
        - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    set(${out} "${days}" PARENT_SCOPE)
endfunction()

# Writes TEXT into the file PATH unless it holds that already, so that what
# is made from the file is not made again at each configure.
function(grid_write_if_changed path text)
    set(old_text "")
    if(EXISTS "${path}")
        file(READ "${path}" old_text)
    endif()
    if(NOT old_text STREQUAL text)
        file(WRITE "${path}" "${text}")
    endif()
endfunction()

# CHANGELOG.md, as its introduction describes it. Its wrapped lines are
# joined first, so that each change is one line.
file(READ "${grid_changelog_md}" grid_changelog)
string(FIND "${grid_changelog}" "\n## " grid_first_entry)
if(grid_first_entry EQUAL -1)
    message(FATAL_ERROR "${grid_changelog_md} holds no release: the "
        "packages' changelogs are made from its entries.")
endif()
math(EXPR grid_first_entry "${grid_first_entry} + 1")
string(SUBSTRING "${grid_changelog}" ${grid_first_entry} -1 grid_changelog)
string(REGEX REPLACE "\n[ \t]+" " " grid_changelog "${grid_changelog}")
string(APPEND grid_changelog "\n")

set(grid_day_names Thu Fri Sat Sun Mon Tue Wed)
set(grid_month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(grid_debian_text "")
set(grid_rpm_text "")
set(grid_debian_trailer "")
set(grid_newest_release_time "")
while(NOT grid_changelog STREQUAL "")
    string(FIND "${grid_changelog}" "\n" grid_line_end)
    string(SUBSTRING "${grid_changelog}" 0 ${grid_line_end} grid_line)
    math(EXPR grid_line_end "${grid_line_end} + 1")
    string(SUBSTRING "${grid_changelog}" ${grid_line_end} -1 grid_changelog)

    if(grid_line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(grid_version "${CMAKE_MATCH_1}")
        set(grid_year "${CMAKE_MATCH_2}")
        set(grid_month "${CMAKE_MATCH_3}")
        set(grid_day "${CMAKE_MATCH_4}")
        if(grid_month LESS 1 OR grid_month GREATER 12)
            message(FATAL_ERROR "${grid_changelog_md}: \"${grid_line}\" "
                "has no month ${grid_month}.")
        endif()
        grid_days_since_1970(grid_days "${grid_year}" "${grid_month}" "${grid_day}")
        # 1970-01-01 was a Thursday, the first of grid_day_names.
        math(EXPR grid_weekday_index "${grid_days} % 7")
        list(GET grid_day_names ${grid_weekday_index} grid_weekday)
        math(EXPR grid_month_index "${grid_month} - 1")
        list(GET grid_month_names ${grid_month_index} grid_month_name)
        if(grid_newest_release_time STREQUAL "")
            math(EXPR grid_newest_release_time "${grid_days} * 86400")
        else()
            # An empty line between entries, as dch and rpmbuild write them.
            string(APPEND grid_debian_text "${grid_debian_trailer}\n")
            string(APPEND grid_rpm_text "\n")
        endif()

        string(APPEND grid_debian_text
            "${PROJECT_NAME} (${grid_version}) unstable; urgency=medium\n\n")
        string(CONCAT grid_debian_trailer "\n -- ${CPACK_PACKAGE_CONTACT}  "
            "${grid_weekday}, ${grid_day} ${grid_month_name} ${grid_year} "
            "00:00:00 +0000\n")
        string(APPEND grid_rpm_text "* ${grid_weekday} ${grid_month_name} "
            "${grid_day} ${grid_year} ${CPACK_PACKAGE_CONTACT} - "
            "${grid_version}-${CPACK_RPM_PACKAGE_RELEASE}\n")
    elseif(grid_line MATCHES "^- (.*)$")
        grid_wrap(grid_change "${CMAKE_MATCH_1}")
        string(REPLACE "\n" "\n    " grid_debian_change "${grid_change}")
        string(APPEND grid_debian_text "  * ${grid_debian_change}\n")
        string(REPLACE "\n" "\n  " grid_rpm_change "${grid_change}")
        # rpmbuild expands macros in the %changelog too.
        string(REPLACE "%" "%%" grid_rpm_change "${grid_rpm_change}")
        string(APPEND grid_rpm_text "- ${grid_rpm_change}\n")
    elseif(NOT grid_line MATCHES "^[ \t]*$")
        # A line that no changelog of the packages has a place for is
        # refused rather than left out of them.
        message(FATAL_ERROR "${grid_changelog_md}: cannot read \"${grid_line}\": "
            "after the introduction, each line is a heading "
            "\"## VERSION (YYYY-MM-DD)\", a change \"- CHANGE\", a line "
            "of a change that is indented, or empty.")
    endif()
endwhile()
string(APPEND grid_debian_text "${grid_debian_trailer}")
grid_write_if_changed("${grid_debian_changelog}" "${grid_debian_text}")
grid_write_if_changed("${grid_rpm_changelog}" "${grid_rpm_text}")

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
string(CONFIGURE [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @PROJECT_NAME@

Files: *
Copyright: @grid_copyright_holder@
License: Expat
@grid_licence_terms@
]] grid_copyright_text @ONLY)
grid_write_if_changed("${grid_debian_copyright}" "${grid_copyright_text}")
