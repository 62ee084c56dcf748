# Read by cpack once for each generator, with CPACK_GENERATOR naming it.

# The install components each package is made of; `cmake --install` alone
# takes the programs and the plain manual pages.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 grid_binary_dir)
if(CPACK_GENERATOR STREQUAL "DEB")
    set(grid_components programs man-gz deb)
    # A cross build linked the usual way works out its dependencies here.
    if(CPACK_GRID_CROSS_DEPENDS)
        include("${CPACK_GRID_CROSS_DEPENDS}")
    endif()
elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(grid_components programs man-gz rpm)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(grid_components programs windows)
else()
    message(FATAL_ERROR "grid-programs makes no ${CPACK_GENERATOR} package")
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS grid_components)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS
        "${grid_binary_dir}" "${CPACK_PACKAGE_NAME}" "${component}" "/")
endforeach()

# cpack stamps every file of a DEB or ZIP with SOURCE_DATE_EPOCH, and
# rpmbuild, as told in the spec, the files and the build; rpmbuild inherits
# it from here.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_GRID_SOURCE_DATE_EPOCH}")
endif()
