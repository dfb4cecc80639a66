/*
 * Turns mouse events in window coordinates into one pointer input per frame, in framebuffer pixels
 * with y growing upwards. Moves only overwrite the current position, while button changes queue up
 * with the position they happened at. Each frame takes at most one change from the queue, so a
 * press and release that arrive between two frames still show as two separate frames.
 */
#include "frontends/desktop/MousePointerMapper.h"

namespace tintrove {

void MousePointerMapper::SetSizes(Vec2 windowSize, Vec2 framebufferSize) {
    // A zero or negative size becomes 1, so ToPixels never divides by zero.
    WindowSize = {windowSize.x > 0.0f ? windowSize.x : 1.0f,
                  windowSize.y > 0.0f ? windowSize.y : 1.0f};
    FramebufferSize = {framebufferSize.x > 0.0f ? framebufferSize.x : 1.0f,
                       framebufferSize.y > 0.0f ? framebufferSize.y : 1.0f};
}

Vec2 MousePointerMapper::ToPixels(Vec2 windowPosition) const {
    const float sx = FramebufferSize.x / WindowSize.x;
    const float sy = FramebufferSize.y / WindowSize.y;
    // With an 800x600 window on a 1600x1200 framebuffer, (100, 50) becomes (200, 1100).
    return {windowPosition.x * sx, FramebufferSize.y - windowPosition.y * sy};
}

void MousePointerMapper::OnMove(Vec2 windowPosition) {
    Position = ToPixels(windowPosition);
}

void MousePointerMapper::OnButton(bool pressed) {
    // A repeated press or a release without a press changes nothing.
    if (pressed == QueuedHeld) {
        return;
    }
    // The state after the whole queue; Held follows only the changes already handed out.
    QueuedHeld = pressed;
    Events.push_back({pressed, Position});
}

void MousePointerMapper::OnLost() {
    OnButton(false);
}

PointerInput MousePointerMapper::NextFrame() {
    PointerInput input;
    input.IsDevelopmentHost = true;
    input.MousePosition = Position;
    if (!Events.empty()) {
        const ButtonEvent event = Events.front();
        Events.pop_front();
        Held = event.Pressed;
        input.MouseButtonDown = event.Pressed;
        input.MouseButtonUp = !event.Pressed;
        // The change happened where the pointer was then; moves made since
        // show in the next frame.
        input.MousePosition = event.Position;
    }
    input.MouseButtonHeld = Held;
    return input;
}

} // namespace tintrove
