# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# Each .deb is made again by dpkg-deb, Debian's own tool, from what cpack
# put in it, for two things that cpack cannot do: a Built-Using field,
# which names the code that the programs carry linked in, and members of
# the package's ar archive whose modes do not follow the builder's umask.
# dpkg-deb stamps them with SOURCE_DATE_EPOCH, which cpack_project.cmake
# sets.
# Before that, each package's SBOM, as staged and packaged, is put where
# cpack puts the package, as PACKAGE.cdx.json, for scanners to read before
# the package is installed.
file(GLOB_RECURSE grid_sbom "${CPACK_TEMPORARY_DIRECTORY}/*.cdx.json")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    cmake_path(GET package FILENAME package)
    file(COPY_FILE "${grid_sbom}" "${CPACK_PACKAGE_DIRECTORY}/${package}.cdx.json")
endforeach()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(DPKG_DEB_EXECUTABLE dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND "${DPKG_DEB_EXECUTABLE}" --raw-extract
        "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    if(CPACK_GRID_BUILT_USING)
        file(READ "${tree}/DEBIAN/control" control)
        string(REGEX REPLACE "\n(Installed-Size:)"
            "\nBuilt-Using: ${CPACK_GRID_BUILT_USING}\n\\1" control "${control}")
        file(WRITE "${tree}/DEBIAN/control" "${control}")
    endif()
    file(REMOVE "${package}")
    execute_process(COMMAND "${DPKG_DEB_EXECUTABLE}" --root-owner-group
        -Zgzip --build "${tree}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
