# Fails unless a Windows program keeps the protections that the linker
# gives it by default: a base address chosen at random (DYNAMIC_BASE), from
# the whole 64-bit address space (HIGH_ENTROPY_VA), and data that cannot be
# executed (NX_COMPAT).
#
#   cmake -D objdump=<objdump> -D program=<file.exe> -P check_pe_hardening.cmake

execute_process(
    COMMAND "${objdump}" -p "${program}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} cannot read ${program}")
endif()
if(NOT headers MATCHES "DllCharacteristics[^\n]*\n((\t+[A-Z_]+\n)*)")
    message(FATAL_ERROR "${program} has no DllCharacteristics in its header")
endif()
set(flags "${CMAKE_MATCH_1}")
foreach(flag IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT flags MATCHES "\t${flag}\n")
        message(FATAL_ERROR "${program} lacks ${flag}")
    endif()
endforeach()
message(STATUS "${program} has DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT")
