# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Installs PROGRAM into the binary folder, in the install component
# "programs" that every package holds.
#
# A stripped install (`cmake --install --strip`, and every package) also
# drops the sections that only take space, as Debian's dh_strip does:
# .comment, the compilers' version strings, and .note, which no loader
# reads. The notes that have a use stay: the build ID that debuggers look
# symbols up by, the ABI tag and the properties that the kernel reads, and
# the C++ runtime's probe points for tracers.
function(grid_install_program program)
    install(TARGETS ${program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
        COMPONENT programs)
    if(CMAKE_OBJCOPY)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                # An absolute binary folder is taken as given, as install()
                # takes it, and a relative one is under the prefix.
                set(bindir \"${CMAKE_INSTALL_BINDIR}\")
                cmake_path(ABSOLUTE_PATH bindir
                    BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
                set(program \"\$ENV{DESTDIR}\${bindir}/$<TARGET_FILE_NAME:${program}>\")
                execute_process(
                    COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                        --remove-section=.note \"\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()"
            COMPONENT programs)
    endif()
endfunction()
