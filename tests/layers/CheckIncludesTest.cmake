# The include check run over a small tree with one include of every kind it
# must refuse: it fails, and names each crossing with its file and line.
#   cmake -DCHECK=cmake/CheckIncludes.cmake -DFIXTURE=tests/layers/fixture -P CheckIncludesTest.cmake

cmake_minimum_required(VERSION 3.20)

execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${FIXTURE} -DRULES=${FIXTURE}/rules.txt -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(expected
"src/core/Level.h:4: \"board/Board.h\": core may include core, platform only
src/board/Board.cpp:6: \"flow/Flow.h\": board may include board, core, platform only
src/board/Board.cpp:7: \"render/Draw.h\": board may include board, core, platform only
src/board/Board.cpp:8: \"../content/Scene.h\": a relative path; name the folder
src/board/Board.cpp:9: <GLES3/gl3.h>: board may include the C++ standard library's headers only
src/board/Board.cpp:10: <GLFW/glfw3.h>: board may include the C++ standard library's headers only
src/board/Board.cpp:11: <AL/al.h>: board may include the C++ standard library's headers only
src/board/Board.cpp:12: <unistd.h>: board may include the C++ standard library's headers only
")
string(FIND "${output}" "${expected}" found)
if(result EQUAL 0 OR found EQUAL -1 OR NOT output MATCHES "8 includes cross a layer the wrong way")
    message(FATAL_ERROR "The include check did not refuse the fixture's crossings as expected "
        "(exit ${result}):\n${output}")
endif()
