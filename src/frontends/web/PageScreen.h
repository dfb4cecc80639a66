// The page's canvas as the game's screen: its CSS size times the device pixel
// ratio gives the pixels it is drawn at, and the notch and home-bar insets
// (CSS env(safe-area-inset-*)) give the safe area the game keeps clear.
#pragma once

#include "platform/math/Vec.h"
#include "platform/services/Screen.h"

namespace tintrove {

struct PageMetrics {
    Vec2 CssSize;                  // the canvas in CSS pixels
    float DevicePixelRatio = 1.0f; // device pixels per CSS pixel
    // Safe-area insets in CSS pixels.
    float InsetTop = 0.0f;
    float InsetRight = 0.0f;
    float InsetBottom = 0.0f;
    float InsetLeft = 0.0f;
};

// Sizes `screen` (pixels, safe area from the lower left, density) after the
// page. Sizes that are zero, negative or not numbers count as one pixel, and
// insets that are not numbers as none, so a page caught mid-layout still
// gives a usable screen.
void ApplyPageMetrics(const PageMetrics& page, Screen& screen);

} // namespace tintrove
