// Following the first finger and queueing its phase changes, one a frame.
#include "frontends/common/TouchPointerMapper.h"

namespace tintrove {

void TouchPointerMapper::OnStart(int32_t finger, Vec2 windowPosition) {
    if (Finger) {
        return;
    }
    Finger = finger;
    Position = ToPixels(windowPosition);
    Changes.push_back({finger, PointerPhase::Began, Position});
}

void TouchPointerMapper::OnMove(int32_t finger, Vec2 windowPosition) {
    if (Finger == finger) {
        Position = ToPixels(windowPosition);
    }
}

void TouchPointerMapper::OnEnd(int32_t finger, Vec2 windowPosition) {
    Finish(finger, windowPosition, PointerPhase::Ended);
}

void TouchPointerMapper::OnCancel(int32_t finger, Vec2 windowPosition) {
    Finish(finger, windowPosition, PointerPhase::Canceled);
}

void TouchPointerMapper::Finish(int32_t finger, Vec2 windowPosition, PointerPhase phase) {
    // An empty Finger equals no id, so an end reported after OnLost, or for a finger ignored at
    // its start, changes nothing.
    if (Finger != finger) {
        return;
    }
    Finger.reset();
    Position = ToPixels(windowPosition);
    Changes.push_back({finger, phase, Position});
}

void TouchPointerMapper::OnLost() {
    if (Finger) {
        const int32_t finger = *Finger;
        Finger.reset();
        // A loss brings no position, so the cancel carries the last one known.
        Changes.push_back({finger, PointerPhase::Canceled, Position});
    }
}

// Down follows what was delivered, not what was reported. A tap that begins and ends between two
// frames leaves two changes queued: the first call returns Began and sets Down, the second returns
// Ended and clears it, the third returns no touch.
PointerInput TouchPointerMapper::NextFrame() {
    PointerInput input;
    input.IsDevelopmentHost = false;
    Touch touch;
    if (!Changes.empty()) {
        const Change change = Changes.front();
        Changes.pop_front();
        Down = change.Phase == PointerPhase::Began;
        // The change's own stored position is used, since Position may already have moved on.
        touch = {change.Finger, change.Phase, change.Position};
    } else if (Down) {
        // Moves made since the finger's Began was delivered show from here on.
        touch = {DeliveredFinger,
                 Position == DeliveredPosition ? PointerPhase::Stationary : PointerPhase::Moved,
                 Position};
    } else {
        return input;
    }
    DeliveredFinger = touch.FingerId;
    DeliveredPosition = touch.Position;
    input.Touches.push_back(touch);
    return input;
}

} // namespace tintrove
