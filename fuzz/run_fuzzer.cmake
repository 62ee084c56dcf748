# Runs one fuzz target for SECONDS from the committed SEEDS, and fails on any
# finding. New inputs go to CORPUS, emptied first so that every run starts from
# the seeds alone and nothing is written into the source tree; a failing input
# is saved in FINDINGS.
foreach(variable FUZZER SEEDS CORPUS FINDINGS SECONDS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake needs -D ${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${CORPUS}" "${FINDINGS}")
file(MAKE_DIRECTORY "${CORPUS}" "${FINDINGS}")

# Inputs longer than the seeds matter too (long runs of white space or of
# digits), so the length limit is set rather than guessed from the seeds.
execute_process(
    COMMAND "${FUZZER}"
        -max_total_time=${SECONDS}
        -max_len=256
        -timeout=10
        -print_final_stats=1
        "-artifact_prefix=${FINDINGS}/"
        "${CORPUS}" "${SEEDS}"
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR
        "${FUZZER} failed (${status}); the input is in ${FINDINGS}")
endif()
