# Reads the project's changelog, CHANGELOG.md, and writes it out again in
# the formats of the Debian and RPM changelogs, so that the one that people
# edit is the only one there is. A release there is a heading
# "## VERSION (YYYY-MM-DD)", each change a list item "- ..." whose
# continuation lines are indented by two spaces; everything before the
# first release is the file's introduction.

# Sets OUT_DAYS to the days from 1 January 1970 to the given date of the
# Gregorian calendar, and OUT_WEEKDAY to its day of the week, 0 for Sunday.
function(grid_days_from_civil year month day out_days out_weekday)
    # Counted from 1 March, so that the leap day ends the year.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    # 1 January 1970 was a Thursday.
    math(EXPR weekday "(${days} + 4) % 7")
    set(${out_days} ${days} PARENT_SCOPE)
    set(${out_weekday} ${weekday} PARENT_SCOPE)
endfunction()

# Reads the changelog at PATH and sets, in the caller's scope:
#   <prefix>_VERSION  the newest release's version;
#   <prefix>_EPOCH    the start of its day, in seconds since 1970, UTC;
#   <prefix>_DEBIAN   the whole changelog as debian/changelog has it, for
#                     the package NAME and the MAINTAINER's name and address;
#   <prefix>_RPM      the whole changelog as an RPM spec's %changelog has it,
#                     each version with the RPM_RELEASE.
# A line that fits none of the forms above stops with an error that names it.
function(grid_read_changelog prefix)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PATH;NAME;MAINTAINER;RPM_RELEASE" "")
    set(day_names Sun Mon Tue Wed Thu Fri Sat)
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

    file(READ "${arg_PATH}" text)
    # A semicolon would split CMake's list of lines; it stands in for one.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(debian "")
    set(rpm "")
    set(version "")
    set(epoch "")
    set(number 0)
    # Appends the release read so far to both changelogs.
    macro(grid_changelog_flush)
        if(NOT release_version STREQUAL "")
            if(NOT debian STREQUAL "")
                string(APPEND debian "\n")
                string(APPEND rpm "\n")
            endif()
            string(APPEND debian
                "${arg_NAME} (${release_version}) unstable; urgency=medium\n\n"
                "${debian_items}\n"
                " -- ${arg_MAINTAINER}  ${day_name}, ${padded_day} ${month_name} ${year} 00:00:00 +0000\n")
            string(APPEND rpm "* ${day_name} ${month_name} ${padded_day} ${year} "
                "${arg_MAINTAINER} - ${release_version}-${arg_RPM_RELEASE}\n"
                "${rpm_items}")
        endif()
    endmacro()
    set(release_version "")
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        set(where "${arg_PATH}:${number}")
        if(line MATCHES [[^## ([0-9][0-9A-Za-z.+~-]*) \(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\)$]])
            grid_changelog_flush()
            set(release_version "${CMAKE_MATCH_1}")
            set(year "${CMAKE_MATCH_2}")
            set(padded_month "${CMAKE_MATCH_3}")
            set(padded_day "${CMAKE_MATCH_4}")
            # Leading zeros would read as octal in math().
            string(REGEX REPLACE "^0" "" month "${padded_month}")
            string(REGEX REPLACE "^0" "" day "${padded_day}")
            if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
                message(FATAL_ERROR "${where}: no such date: ${line}")
            endif()
            grid_days_from_civil(${year} ${month} ${day} days weekday)
            list(GET day_names ${weekday} day_name)
            math(EXPR month_index "${month} - 1")
            list(GET month_names ${month_index} month_name)
            if(version STREQUAL "")
                set(version "${release_version}")
                math(EXPR epoch "${days} * 86400")
            endif()
            set(debian_items "")
            set(rpm_items "")
            set(in_item FALSE)
        elseif(release_version STREQUAL "")
            # The introduction.
        elseif(line MATCHES "^- (.+)$")
            string(APPEND debian_items "  * ${CMAKE_MATCH_1}\n")
            string(APPEND rpm_items "- ${CMAKE_MATCH_1}\n")
            set(in_item TRUE)
        elseif(in_item AND line MATCHES "^  ([^ ].*)$")
            string(APPEND debian_items "    ${CMAKE_MATCH_1}\n")
            string(APPEND rpm_items "  ${CMAKE_MATCH_1}\n")
        elseif(line STREQUAL "")
            set(in_item FALSE)
        else()
            message(FATAL_ERROR "${where}: neither a release heading, "
                "a list item nor its continuation: ${line}")
        endif()
        # Debian's tools read a changelog line of up to 80 characters.
        string(REPLACE "<semicolon>" ";" line "${line}")
        string(LENGTH "${line}" length)
        if(length GREATER 78)
            message(FATAL_ERROR "${where}: longer than 78 characters")
        endif()
    endforeach()
    grid_changelog_flush()
    if(version STREQUAL "")
        message(FATAL_ERROR "${arg_PATH}: no release heading \"## VERSION (YYYY-MM-DD)\"")
    endif()

    string(REPLACE "<semicolon>" ";" debian "${debian}")
    string(REPLACE "<semicolon>" ";" rpm "${rpm}")
    set(${prefix}_VERSION "${version}" PARENT_SCOPE)
    set(${prefix}_EPOCH "${epoch}" PARENT_SCOPE)
    set(${prefix}_DEBIAN "${debian}" PARENT_SCOPE)
    set(${prefix}_RPM "${rpm}" PARENT_SCOPE)
endfunction()
