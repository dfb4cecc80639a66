// The colour symbols' sheet as this frame draws it: the uploaded texture, one
// cell's size on it and the width of the line round a symbol.
#pragma once

#include "render/GlApi.h"

namespace tintrove {

struct SymbolSheet {
    GLuint Texture = 0; // none: no symbols this frame
    float CellWidth = 1.0f; // in texture coordinates
    float CellHeight = 1.0f;
    float EdgeWidth = 0.0f; // in the sheet's alpha, out from a symbol's edge
};

} // namespace tintrove
