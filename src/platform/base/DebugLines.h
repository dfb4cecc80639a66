// Lines drawn for development views only (a debug overlay), in world space.
// Components add them during their update; the list holds one frame's lines
// and is emptied as the next frame begins. Release views never read it.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

#include <vector>

namespace tintrove {

struct DebugLine {
    Vec3 From;
    Vec3 To;
    ColorRGBA Color = ColorRGBA::White();
};

class DebugLines {
public:
    void DrawLine(Vec3 from, Vec3 to, ColorRGBA color = ColorRGBA::White()) {
        Lines.push_back({from, to, color});
    }
    const std::vector<DebugLine>& GetLines() const { return Lines; }
    void Clear() { Lines.clear(); }

private:
    std::vector<DebugLine> Lines;
};

} // namespace tintrove
