// The input of one frame, filled by the front end (mouse or touches, and the
// keys of a keyboard where there is one) or by a test driver before the frame
// runs. Screen positions are in pixels with the origin at the lower left
// corner and y growing upwards.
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

// A key that went down this frame (or repeated, held down), with the
// modifiers held with it. A letter key is its capital letter as the keyboard's
// layout prints it.
struct KeyPress {
    char32_t Key = 0;
    // Control, or Command on a Mac's keyboard: the key that makes a shortcut.
    bool Command = false;
    bool Shift = false;
    bool Alt = false;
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
    // In the order they came.
    std::vector<KeyPress> KeysPressed;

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
