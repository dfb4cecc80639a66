// The pointer state of one frame, filled by the front end (mouse or touches) or
// by a test driver before the frame runs. Screen positions are in pixels with
// the origin at the lower left corner and y growing upwards.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <vector>

namespace tintrove {

enum class PointerPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int32_t FingerId = 0;
    PointerPhase Phase = PointerPhase::Began;
    Vec2 Position;
};

struct PointerInput {
    // The mouse's primary button: pressed this frame, held, released this frame.
    bool MouseButtonDown = false;
    bool MouseButtonHeld = false;
    bool MouseButtonUp = false;
    Vec2 MousePosition;
    // Touches in the order the device reports them.
    std::vector<Touch> Touches;
    // A development host reads the mouse; a device reads touches.
    bool IsDevelopmentHost = true;
    // The device's back key (Escape on a desktop) went down this frame: what
    // closes the open popup.
    bool BackButtonDown = false;

    // A development host's frame with the mouse button as given.
    static PointerInput Mouse(bool down, bool held, bool up, Vec2 position) {
        PointerInput input;
        input.MouseButtonDown = down;
        input.MouseButtonHeld = held;
        input.MouseButtonUp = up;
        input.MousePosition = position;
        return input;
    }
};

} // namespace tintrove
