# Compile settings of the browser build (configured with emcmake into
# build-web/). Emscripten brings GL ES 3 (WebGL 2) and OpenAL itself. stb is
# compiled here from Debian's headers: of the host's headers only stb's own
# folder may join the path, never /usr/include.
add_library(tintrove_stb STATIC ${CMAKE_SOURCE_DIR}/src/frontends/web/StbImplementation.cpp)
target_include_directories(tintrove_stb SYSTEM PUBLIC /usr/include/stb)
set(TINTROVE_STB tintrove_stb)
set(TINTROVE_GLES "")
set(TINTROVE_OPENAL "")

# Emscripten's libc++ is older than the desktop's: coroutines are only
# experimental there (platform/routine/Coroutine.h picks them), and the
# compatibility header supplies the rest.
target_compile_options(tintrove_options INTERFACE
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/base/StdLibCompat.h"
    -Wno-deprecated-experimental-coroutine)


# The same site from any folder: the game names its source files in its
# development checks (__FILE__), so the build's own folders are mapped away
# and a rebuild elsewhere gives the same bytes, the same version and no new
# download for every installed copy.
target_compile_options(tintrove_options INTERFACE
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
