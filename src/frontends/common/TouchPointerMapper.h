// Turns a touch screen's events, as the page reports them between frames, into
// the frame's touches: the first finger only (a finger that lands while it is
// down is ignored to its end), one phase per frame in the order they happened,
// so a tap shorter than a frame still gives a Began frame and then an Ended
// frame, as the swipe input expects. Positions become framebuffer pixels, y up.
#pragma once

#include "frontends/common/WindowToPixels.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Vec.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace tintrove {

class TouchPointerMapper {
public:
    // The page's size in CSS pixels and the canvas's in device pixels.
    void SetSizes(Vec2 windowSize, Vec2 framebufferSize) {
        ToPixels.SetSizes(windowSize, framebufferSize);
    }
    void OnStart(int32_t finger, Vec2 windowPosition);
    void OnMove(int32_t finger, Vec2 windowPosition);
    void OnEnd(int32_t finger, Vec2 windowPosition);
    // The browser took the touch over (a system gesture, an alert).
    void OnCancel(int32_t finger, Vec2 windowPosition);
    // The page lost its touches (hidden, its window left): the finger is cancelled.
    void OnLost();

    // A finger is down or has phases still to deliver: the next frame is a touch frame.
    bool IsActive() const { return Finger.has_value() || !Changes.empty() || Down; }
    // The touches of the next frame (none, or the first finger's).
    PointerInput NextFrame();

private:
    struct Change {
        int32_t Finger = 0;
        PointerPhase Phase = PointerPhase::Began;
        Vec2 Position;
    };
    void Finish(int32_t finger, Vec2 windowPosition, PointerPhase phase);

    WindowToPixels ToPixels;
    // Began, Ended and Canceled not yet delivered, oldest first.
    std::deque<Change> Changes;
    // The finger being followed, from its start to its end as reported.
    std::optional<int32_t> Finger;
    Vec2 Position; // the followed finger's latest position
    // As delivered to the game.
    bool Down = false;
    int32_t DeliveredFinger = 0;
    Vec2 DeliveredPosition;
};

} // namespace tintrove
