# soundbank's command line (cmake -P, with SOUNDBANK and WORK): -h prints its
# usage and exits 0, and an unknown option or a missing folder is a bad
# command line (exit 2, its reason and the usage); none of them writes a file.
cmake_minimum_required(VERSION 3.20)
foreach(var SOUNDBANK WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "SoundbankArgumentsTest.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect args code stream pattern)
    execute_process(COMMAND ${SOUNDBANK} ${args} WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(stream STREQUAL "out")
        set(text "${out}")
    else()
        set(text "${err}")
    endif()
    if(NOT result EQUAL ${code} OR NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "soundbank ${args}: exit ${result}, out:\n${out}\nerr:\n${err}")
    endif()
endfunction()

expect("-h" 0 out "^usage: soundbank OUT_DIR ")
expect("--help" 0 out "^usage: soundbank OUT_DIR ")
expect("--bogus" 2 err "^soundbank: bad arguments: unknown option --bogus\nusage: soundbank ")
expect("" 2 err "^soundbank: bad arguments: no output folder\nusage: soundbank ")
expect("a;b" 2 err "^soundbank: bad arguments: more than one output folder\n")

file(GLOB made ${WORK}/*)
if(made)
    message(FATAL_ERROR "soundbank wrote ${made} for a bad command line")
endif()
