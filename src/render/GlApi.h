// The one place the renderer includes OpenGL ES 3.0 (WebGL 2 in a browser), so
// the rest of render/ reads the same on every front end.
#pragma once

#include <GLES3/gl3.h>
