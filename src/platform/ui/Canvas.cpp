/*
 * Derives one scale factor from the screen's pixel size and the reference resolution, and converts
 * sizes and points with it. The factor is worked out anew on each call, so a changed screen or
 * match value takes effect at once. The two point conversions undo each other and must keep the
 * same centre offset and scale.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Scene.h"

#include <cmath>

namespace tintrove {

float Canvas::GetScaleFactor() const {
    const Screen& screen = GetScene().GetScreen();
    // Keeps zero and negative sizes away from the divisions and logarithms below; callers can
    // divide by the result.
    if (screen.Width <= 0 || screen.Height <= 0 || ReferenceResolution.x <= 0.0f ||
        ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blend the two fits in log space, as a designer expects of a match slider.
    const float logWidth = std::log2(static_cast<float>(screen.Width) / ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.Height) / ReferenceResolution.y);
    // For a 2160 x 1920 screen against 1080 x 1920 the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41, while 0 gives 2 and 1 gives 1.
    return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(MatchWidthOrHeight));
}

Vec2 Canvas::GetSize() const {
    const Screen& screen = GetScene().GetScreen();
    const float scale = GetScaleFactor();
    return {static_cast<float>(screen.Width) / scale, static_cast<float>(screen.Height) / scale};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const Screen& device = GetScene().GetScreen();
    const float scale = GetScaleFactor();
    return {(screen.x - static_cast<float>(device.Width) * 0.5f) / scale,
            (screen.y - static_cast<float>(device.Height) * 0.5f) / scale};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
    const Screen& device = GetScene().GetScreen();
    const float scale = GetScaleFactor();
    return {canvas.x * scale + static_cast<float>(device.Width) * 0.5f,
            canvas.y * scale + static_cast<float>(device.Height) * 0.5f};
}

} // namespace tintrove
