# The Debian package, `cpack -G DEB`: both programs and their manual pages,
# which `cmake --install` puts in place.
set(CPACK_PACKAGE_CONTACT
    "Seed 262c95c2 maintainers <maintainers@users.noreply.c-seed-262c95c2.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Follows the summary line, which is the project's description.
set(CPACK_PACKAGE_DESCRIPTION [[
grid-right-left and grid-bottom-up read a size from 1 to 10 on standard
input and print a square of the numbers 1 to n squared, one row a line,
each number right-aligned in three columns and followed by a space.
grid-right-left numbers each row from right to left, the top row first;
grid-bottom-up numbers each row from left to right, the bottom row first.]])
# The dependencies are those of the programs as linked: none when they are
# static, the C and C++ runtimes otherwise.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include("${CMAKE_CURRENT_LIST_DIR}/package_cross.cmake")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
