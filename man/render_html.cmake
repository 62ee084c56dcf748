# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Renders one manual page as an HTML document:
#
#   cmake -D MANDOC=<mandoc> -D PAGE=<page.1> -D OUTPUT=<page.html> -P render_html.cmake
execute_process(
    COMMAND "${MANDOC}" -T html "${PAGE}"
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${MANDOC} failed on ${PAGE}")
endif()
