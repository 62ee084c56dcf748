# Checks which of the paced output routines a program carries.
#   cmake -DNM=<nm> -DPROGRAM=<file> -DEXPECT=present|absent -P check_symbols.cmake
execute_process(
    COMMAND "${NM}" -C "${PROGRAM}"
    OUTPUT_VARIABLE symbols
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${PROGRAM}")
endif()

foreach(routine IN ITEMS say ysay)
    # A defined function, by its demangled name, so that ysay is no say.
    if(symbols MATCHES "[ \n][Tt] ${routine}\\(")
        set(found TRUE)
    else()
        set(found FALSE)
    endif()
    if(EXPECT STREQUAL "present" AND NOT found)
        message(FATAL_ERROR "${PROGRAM} does not carry ${routine}")
    elseif(EXPECT STREQUAL "absent" AND found)
        message(FATAL_ERROR "${PROGRAM} carries ${routine}")
    endif()
endforeach()
