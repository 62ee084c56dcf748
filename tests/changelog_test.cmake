# Checks the making of the packages' texts from CHANGELOG.md and LICENSE
# (cmake/package_texts.cmake) on changelogs of its own: a good one of two
# releases must give a Debian changelog that dpkg-parsechangelog reads back
# release by release, with each release's day, and an RPM %changelog of the
# same; each bad one must stop the build with a message that says what is
# wrong.
#
#   cmake -D script=<package_texts.cmake> -D license=<LICENSE> -D gzip=<gzip>
#         -D parsechangelog=<dpkg-parsechangelog> -D scratch=<folder>
#         -P changelog_test.cmake

set(maintainer "Some One <some.one@example.org>")
# No semicolon here, as the bad cases are a list.
set(intro "# Changelog\n\nAn introduction, with ## and - in it:\n- not an item.\n\n")
set(good_text "${intro}## 1.1.0 (2027-03-01)

- A change of the second release; a semicolon
  and a continuation line.

- Another change, after a blank line, which neither changelog keeps.

## 1.0.0 (2026-12-20)

- The first release.
")

# Each bad case: its name, the version that the project claims, the text,
# and a part of the message it must give.
set(bad_cases
    stray_line 1.0.0 "${intro}## 1.0.0 (2026-12-20)\n\n- A change.\nNot an item.\n"
        "neither a release heading"
    no_release 1.0.0 "${intro}- A change before any release.\n"
        "no release heading"
    stale_version 1.1.0 "${intro}## 1.0.0 (2026-12-20)\n\n- A change.\n"
        "the newest release is 1.0.0, but the project's version is 1.1.0"
    no_such_month 1.0.0 "${intro}## 1.0.0 (2026-13-20)\n\n- A change.\n"
        "no such date"
    long_line 1.0.0 "${intro}## 1.0.0 (2026-12-20)\n\n- A change that goes on and on and on and on and on and on and on and on and on.\n"
        "longer than 78 characters"
)

# Runs the script on TEXT as CHANGELOG.md, for the project VERSION, into
# the folder DIR; sets OUT_STATUS and OUT_ERROR.
function(make_texts dir version text out_status out_error)
    file(REMOVE_RECURSE "${dir}")
    file(WRITE "${dir}/CHANGELOG.md" "${text}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}"
            -D "CHANGELOG=${dir}/CHANGELOG.md" -D "LICENSE=${license}"
            -D NAME=grid-programs -D "VERSION=${version}"
            -D "MAINTAINER=${maintainer}" -D RPM_RELEASE=1
            -D "GZIP=${gzip}" -D "OUTPUT_DIR=${dir}/out"
            -P "${script}"
        RESULT_VARIABLE status ERROR_VARIABLE error)
    set(${out_status} "${status}" PARENT_SCOPE)
    set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

set(failures "")

make_texts("${scratch}/good" 1.1.0 "${good_text}" status error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the good changelog fails: ${error}")
endif()
set(debian "${scratch}/good/out/debian/changelog")
execute_process(COMMAND "${gzip}" -dc "${debian}.gz" OUTPUT_VARIABLE unzipped)
file(READ "${debian}" debian_text)
if(NOT unzipped STREQUAL debian_text)
    list(APPEND failures "changelog.gz is not the Debian changelog")
endif()
file(READ "${scratch}/good/out/rpm/changelog" rpm_text)

# Each release, the newest first, with its day as date(1) gives it.
set(offset 0)
foreach(release IN ITEMS "1.1.0 2027-03-01" "1.0.0 2026-12-20")
    separate_arguments(release)
    list(GET release 0 version)
    list(GET release 1 day)
    execute_process(COMMAND date -u -R -d "${day}"
        OUTPUT_VARIABLE debian_date OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND date -u -d "${day}" "+%a %b %d %Y"
        OUTPUT_VARIABLE rpm_date OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(field IN ITEMS Version Date Maintainer)
        execute_process(
            COMMAND "${parsechangelog}" -l "${debian}" --offset ${offset}
                --count 1 -S ${field}
            OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_VARIABLE parse_error RESULT_VARIABLE status)
        set(expected_Version "${version}")
        set(expected_Date "${debian_date}")
        set(expected_Maintainer "${maintainer}")
        if(NOT status EQUAL 0 OR NOT value STREQUAL expected_${field})
            list(APPEND failures "release ${version}: ${field} is \"${value}\", "
                "not \"${expected_${field}}\" ${parse_error}")
        endif()
    endforeach()
    string(FIND "${rpm_text}" "* ${rpm_date} ${maintainer} - ${version}-1\n" at)
    if(at LESS 0)
        list(APPEND failures "the RPM changelog has no heading for ${version} "
            "of ${rpm_date}")
    endif()
    math(EXPR offset "${offset} + 1")
endforeach()
execute_process(
    COMMAND "${parsechangelog}" -l "${debian}" --count 1 -S Changes
    OUTPUT_VARIABLE changes)
foreach(expected IN ITEMS
        "  * A change of the second release<semicolon> a semicolon\n    and a continuation line.\n  * Another change, after a blank line, which neither changelog keeps.\n"
        "- A change of the second release<semicolon> a semicolon\n  and a continuation line.\n- Another change, after a blank line, which neither changelog keeps.\n")
    string(REPLACE "<semicolon>" ";" expected "${expected}")
    string(FIND "${changes}${rpm_text}" "${expected}" at)
    if(at LESS 0)
        list(APPEND failures "the changes of 1.1.0 are not: ${expected}")
    endif()
endforeach()

while(bad_cases)
    list(POP_FRONT bad_cases case version text message)
    make_texts("${scratch}/${case}" ${version} "${text}" status error)
    string(REPLACE "\n" " " error "${error}")
    string(REGEX REPLACE " +" " " error "${error}")
    if(status EQUAL 0)
        list(APPEND failures "${case}: no error")
    elseif(NOT error MATCHES "${message}")
        list(APPEND failures "${case}: the error does not say \"${message}\": ${error}")
    endif()
endwhile()

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
