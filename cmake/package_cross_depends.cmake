# Read by cpack for a cross build linked the usual way: the package depends
# on the package of every shared library that the programs need, as
# grid_readelf reads them from grid_programs. grid_library_packages pairs
# each library the programs may need with its dependency, as
# "libc.so.6=libc6 (>= 2.36)".
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(grid_depends "")
foreach(program IN LISTS grid_programs)
    execute_process(
        COMMAND "${grid_readelf}" -d "${program}"
        OUTPUT_VARIABLE dynamic
        COMMAND_ERROR_IS_FATAL ANY
    )
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
    foreach(line IN LISTS needed)
        string(REGEX REPLACE ".*\\[(.*)\\].*" "\\1" library "${line}")
        set(dependency "")
        foreach(entry IN LISTS grid_library_packages)
            string(FIND "${entry}" "=" split)
            string(SUBSTRING "${entry}" 0 ${split} known)
            if(known STREQUAL library)
                math(EXPR split "${split} + 1")
                string(SUBSTRING "${entry}" ${split} -1 dependency)
            endif()
        endforeach()
        if(dependency STREQUAL "")
            message(FATAL_ERROR "${program} needs ${library}, and no "
                "Debian package is known for it.")
        endif()
        # cpack reads this file under old policies, which lack IN_LIST.
        list(FIND grid_depends "${dependency}" known_at)
        if(known_at EQUAL -1)
            list(APPEND grid_depends "${dependency}")
        endif()
    endforeach()
endforeach()

list(SORT grid_depends)
list(JOIN grid_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
