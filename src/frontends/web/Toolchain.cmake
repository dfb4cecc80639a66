# Compile settings of the browser build (configured with emcmake into
# build-web/). Emscripten brings GL ES 3 (WebGL 2) and OpenAL itself; stb is
# header-only, and of the host's headers only its own folder joins the path.
add_library(tintrove_stb INTERFACE)
target_include_directories(tintrove_stb SYSTEM INTERFACE /usr/include/stb)
set(TINTROVE_STB tintrove_stb)
set(TINTROVE_GLES "")

# Emscripten's libc++ is older than the desktop's: coroutines are only
# experimental there (platform/routine/Coroutine.h picks them), and the
# compatibility header supplies the rest.
target_compile_options(tintrove_options INTERFACE
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/base/StdLibCompat.h"
    -Wno-deprecated-experimental-coroutine)

