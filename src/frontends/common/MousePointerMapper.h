// Turns the mouse's events, as the window reports them between frames, into
// the frame's pointer state: at most one button change per frame, in the order
// they happened, so a click shorter than a frame still gives a press frame and
// then a release frame, as the swipe input expects. Window coordinates (top
// left origin, in screen units) become framebuffer pixels with y up.
#pragma once

#include "frontends/common/WindowToPixels.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Vec.h"

#include <deque>

namespace tintrove {

class MousePointerMapper {
public:
    // The window's size in screen units and its framebuffer's in pixels (they
    // differ on high-DPI screens).
    void SetSizes(Vec2 windowSize, Vec2 framebufferSize) {
        ToPixels.SetSizes(windowSize, framebufferSize);
    }
    void OnMove(Vec2 windowPosition);
    void OnButton(bool pressed);
    // The window lost the pointer (focus lost, closed): a held button lets go.
    void OnLost();
    // The state of the next frame.
    PointerInput NextFrame();

private:
    struct ButtonEvent {
        bool Pressed = false;
        Vec2 Position;
    };
    WindowToPixels ToPixels;
    Vec2 Position;
    std::deque<ButtonEvent> Events;
    bool Held = false;       // as delivered to the game
    bool QueuedHeld = false; // as the last queued event leaves it
};

} // namespace tintrove
