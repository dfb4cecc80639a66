// Where a point of a window (or a page's canvas) lands on the game's screen:
// window coordinates have their origin at the top left in screen units (CSS
// pixels on a page), the game's are framebuffer pixels with y up.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

class WindowToPixels {
public:
    // The window's size in screen units and its framebuffer's in pixels (they
    // differ on high-DPI screens and scaled canvases). A size of zero counts as one.
    void SetSizes(Vec2 windowSize, Vec2 framebufferSize) {
        WindowSize = {windowSize.x > 0.0f ? windowSize.x : 1.0f,
                      windowSize.y > 0.0f ? windowSize.y : 1.0f};
        FramebufferSize = {framebufferSize.x > 0.0f ? framebufferSize.x : 1.0f,
                           framebufferSize.y > 0.0f ? framebufferSize.y : 1.0f};
    }

    Vec2 operator()(Vec2 windowPosition) const {
        return {windowPosition.x * FramebufferSize.x / WindowSize.x,
                FramebufferSize.y - windowPosition.y * FramebufferSize.y / WindowSize.y};
    }

private:
    Vec2 WindowSize{1.0f, 1.0f};
    Vec2 FramebufferSize{1.0f, 1.0f};
};

} // namespace tintrove
