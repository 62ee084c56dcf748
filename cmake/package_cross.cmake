# The packages of a cross build. CPack would label them with the build
# machine's architecture. And dpkg-shlibdeps, even pointed at the target's
# libraries, finds them in Debian's cross packages (libc6-s390x-cross and
# the like), which are the build machine's and would be named as
# dependencies. So the architecture comes from the target's GNU triplet,
# and the dependencies are given here.

execute_process(
    COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
    OUTPUT_VARIABLE grid_target_triplet
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY
)
execute_process(
    COMMAND dpkg-architecture -t "${grid_target_triplet}" -q DEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    COMMAND_ERROR_IS_FATAL ANY
)

# The RPM's architecture would be the build machine's too; GNU and RPM name
# these processors alike.
set(CPACK_RPM_PACKAGE_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
if(NOT grid_static_pie_options)
    # Linked the usual way, the programs depend on the packages of the
    # shared libraries they need. As the shlibs files of those libraries
    # do, the versions that the programs were built against are the lowest
    # they accept.
    execute_process(
        COMMAND "${CMAKE_CXX_COMPILER}" -dM -E -include features.h
            -x c++ /dev/null
        OUTPUT_VARIABLE grid_libc_macros
        COMMAND_ERROR_IS_FATAL ANY
    )
    string(REGEX MATCH "#define __GLIBC__ ([0-9]+)" _ "${grid_libc_macros}")
    set(grid_glibc_major "${CMAKE_MATCH_1}")
    string(REGEX MATCH "#define __GLIBC_MINOR__ ([0-9]+)" _
        "${grid_libc_macros}")
    set(grid_glibc_minor "${CMAKE_MATCH_1}")
    if(grid_glibc_major STREQUAL "" OR grid_glibc_minor STREQUAL "")
        message(FATAL_ERROR "The target's C library is not glibc, whose "
            "Debian package the programs would depend on.")
    endif()
    set(grid_libc6 "libc6 (>= ${grid_glibc_major}.${grid_glibc_minor})")
    string(REGEX REPLACE "\\..*" "" grid_gcc_major
        "${CMAKE_CXX_COMPILER_VERSION}")

    # Which of them the programs need is known once they are linked, so
    # cpack works out the list from the programs when it packages them.
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/CPackCrossDepends.cmake"
        CONTENT "set(grid_readelf [==[${CMAKE_READELF}]==])
set(grid_programs [==[$<TARGET_FILE:grid-right-left>;$<TARGET_FILE:grid-bottom-up>]==])
set(grid_library_packages
    [==[libc.so.6=${grid_libc6}]==]
    [==[libm.so.6=${grid_libc6}]==]
    [==[libgcc_s.so.1=libgcc-s1 (>= ${grid_gcc_major})]==]
    [==[libstdc++.so.6=libstdc++6 (>= ${grid_gcc_major})]==])
include([==[${CMAKE_CURRENT_LIST_DIR}/package_cross_depends.cmake]==])
")
    # cmake/cpack_project.cmake reads it for the Debian package.
    set(CPACK_GRID_CROSS_DEPENDS "${PROJECT_BINARY_DIR}/CPackCrossDepends.cmake")
endif()
