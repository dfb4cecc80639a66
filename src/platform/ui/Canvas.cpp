/*
 * Converts between screen pixels and canvas units, and places the special rectangles below the
 * canvas for the current screen. Scale, size and point conversions are worked out from the live
 * screen on each call, so they need no earlier placement. Anchors, however, are written only by
 * PlaceForScreen, which OnUpdate calls when the screen's size or safe area differs from the values
 * recorded at the last placement.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

bool Canvas::IsLandscape() const {
    const Screen& screen = GetScene().GetScreen();
    return TurnsWithScreen && screen.Width > screen.Height;
}

Vec2 Canvas::GetReference() const {
    return IsLandscape() ? Vec2{ReferenceResolution.y, ReferenceResolution.x} : ReferenceResolution;
}

float Canvas::GetScaleFactor() const {
    const Screen& screen = GetScene().GetScreen();
    const Vec2 reference = GetReference();
    // A zero size would break the logarithms below and the divisions by this scale in GetSize and
    // the point conversions, so the scale falls back to 1.
    if (screen.Width <= 0 || screen.Height <= 0 || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    const float widthFit = static_cast<float>(screen.Width) / reference.x;
    const float heightFit = static_cast<float>(screen.Height) / reference.y;
    if (Expand) {
        return std::min(widthFit, heightFit);
    }
    // Blend the two fits in log space, as a designer expects of a match slider.
    const float logWidth = std::log2(widthFit);
    const float logHeight = std::log2(heightFit);
    // Fits of 2 and 0.5 at match 0.5 give exp2(0) = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(MatchWidthOrHeight));
}

void Canvas::PlaceForScreen() {
    const Screen& screen = GetScene().GetScreen();
    // Recorded before the early return below, so a screen without a size is not placed again every
    // frame.
    PlacedWidth = screen.Width;
    PlacedHeight = screen.Height;
    const ScreenRect& safe = screen.SafeArea;
    PlacedSafeArea[0] = safe.X;
    PlacedSafeArea[1] = safe.Y;
    PlacedSafeArea[2] = safe.Width;
    PlacedSafeArea[3] = safe.Height;
    const bool landscape = IsLandscape();
    for (const OrientedRect* oriented : GetNode().GetComponentsInChildren<OrientedRect>(true)) {
        oriented->Apply(landscape);
    }
    if (screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    const auto width = static_cast<float>(screen.Width);
    const auto height = static_cast<float>(screen.Height);
    const Vec2 low{Clamp01(safe.X / width), Clamp01(safe.Y / height)};
    const Vec2 high{Clamp01((safe.X + safe.Width) / width),
                    Clamp01((safe.Y + safe.Height) / height)};
    for (const SafeAreaRect* area : GetNode().GetComponentsInChildren<SafeAreaRect>(true)) {
        if (UIRect* rect = area->GetNode().GetComponent<UIRect>()) {
            rect->AnchorMin = low;
            // Keeps the upper anchor from falling below the lower one when the safe area is empty
            // or lies off the screen.
            rect->AnchorMax = {std::max(low.x, high.x), std::max(low.y, high.y)};
            rect->SizeDelta = {};
            rect->AnchoredPosition = {};
        }
    }
    // The screen in the safe area's own fractions.
    const Vec2 span{std::max(high.x - low.x, 1e-4f), std::max(high.y - low.y, 1e-4f)};
    for (const ScreenFillRect* fill : GetNode().GetComponentsInChildren<ScreenFillRect>(true)) {
        if (UIRect* rect = fill->GetNode().GetComponent<UIRect>()) {
            // With a safe area from 0.1 to 0.9 of the width, span is 0.8 and the anchors become
            // -0.125 and 1.125, which land on the screen's edges at 0 and 1.
            rect->AnchorMin = {-low.x / span.x, -low.y / span.y};
            rect->AnchorMax = {(1.0f - low.x) / span.x, (1.0f - low.y) / span.y};
            rect->SizeDelta = {};
            rect->AnchoredPosition = {};
        }
    }
}

void Canvas::OnUpdate() {
    const Screen& screen = GetScene().GetScreen();
    const ScreenRect& safe = screen.SafeArea;
    // Changing TurnsWithScreen or adding a rectangle is not noticed here; that needs a direct call
    // to PlaceForScreen.
    if (screen.Width != PlacedWidth || screen.Height != PlacedHeight ||
        safe.X != PlacedSafeArea[0] || safe.Y != PlacedSafeArea[1] ||
        safe.Width != PlacedSafeArea[2] || safe.Height != PlacedSafeArea[3]) {
        PlaceForScreen();
    }
}

Vec2 Canvas::GetSize() const {
    const Screen& screen = GetScene().GetScreen();
    const float scale = GetScaleFactor();
    return {static_cast<float>(screen.Width) / scale, static_cast<float>(screen.Height) / scale};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const Screen& device = GetScene().GetScreen();
    const float scale = GetScaleFactor();
    // On a 1080 x 1920 screen at scale 1, the lower left corner (0, 0) becomes (-540, -960).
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
