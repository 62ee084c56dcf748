# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Writes a manual page with the system that its footer names filled in:
#
#   cmake -D OS=<footer> -D PAGE=<page.1> -D OUTPUT=<page.1> -P stamp_os.cmake
#
# The source leaves .Os empty, as mandoc -T lint asks of a page; groff
# would then print "BSD" in the footer, and mandoc the build machine's
# system.
file(READ "${PAGE}" text)
string(REGEX REPLACE "\n\\.Os\n" "\n.Os ${OS}\n" stamped "${text}")
if(stamped STREQUAL text)
    message(FATAL_ERROR "${PAGE} has no line \".Os\" to name ${OS} in")
endif()
file(WRITE "${OUTPUT}" "${stamped}")
