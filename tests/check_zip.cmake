# Checks the Windows zip: it holds exactly the two programs, stripped, the
# licence, the README and the two manual pages as HTML, in one folder named
# as the zip is; and each program in it prints what the built one prints.
#
#   cmake -D zip_dir=<folder with the zip> -D scratch=<folder>
#         -D objdump=<objdump> -D emulator=<wine> -D license=<LICENSE>
#         -D programs=<built .exe files> -P check_zip.cmake

file(GLOB zips "${zip_dir}/*.zip")
list(LENGTH zips count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${zip_dir} holds ${count} zips, not one")
endif()
get_filename_component(top "${zips}" NAME_WLE)

file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zips}"
    WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${zips}")
endif()

set(expected LICENSE README.txt grid-bottom-up.html grid-right-left.html)
foreach(program IN LISTS programs)
    get_filename_component(program_name "${program}" NAME)
    list(APPEND expected "bin/${program_name}")
endforeach()
file(GLOB_RECURSE found RELATIVE "${scratch}/${top}" "${scratch}/*")
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${zips} holds, under ${top}/, ${found}; "
        "expected ${expected}")
endif()

file(READ "${license}" license_text)
file(READ "${scratch}/${top}/LICENSE" zip_license_text)
if(NOT zip_license_text STREQUAL license_text)
    message(FATAL_ERROR "the LICENSE in ${zips} is not the project's")
endif()
foreach(page IN ITEMS grid-bottom-up grid-right-left)
    string(TOUPPER "${page}" upper)
    file(READ "${scratch}/${top}/${page}.html" html)
    if(NOT html MATCHES "<title>${upper}\\(1\\)</title>")
        message(FATAL_ERROR "${top}/${page}.html is not the page of ${page}")
    endif()
endforeach()

foreach(program IN LISTS programs)
    get_filename_component(program_name "${program}" NAME)
    set(zipped "${scratch}/${top}/bin/${program_name}")
    execute_process(COMMAND "${objdump}" -h -t "${zipped}"
        OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${objdump} cannot read ${zipped}")
    endif()
    if(headers MATCHES "\\.debug_" OR NOT headers MATCHES "no symbols")
        message(FATAL_ERROR "${top}/bin/${program_name} is not stripped")
    endif()

    foreach(input IN ITEMS "3\n" "11\n")
        file(WRITE "${scratch}/input" "${input}")
        set(runs "")
        foreach(run IN ITEMS "${program}" "${zipped}")
            execute_process(COMMAND ${emulator} "${run}"
                INPUT_FILE "${scratch}/input"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
            list(APPEND runs "${status}|${out}|${err}")
        endforeach()
        list(GET runs 0 built)
        list(GET runs 1 unpacked)
        if(NOT unpacked STREQUAL built)
            message(FATAL_ERROR "${top}/bin/${program_name} differs from "
                "${program}: ${unpacked}, not ${built}")
        endif()
    endforeach()
endforeach()
message(STATUS "${zips} holds what it should")
