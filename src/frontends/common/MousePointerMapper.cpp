#include "frontends/common/MousePointerMapper.h"

namespace tintrove {

void MousePointerMapper::OnMove(Vec2 windowPosition) {
    Position = ToPixels(windowPosition);
}

void MousePointerMapper::OnButton(bool pressed) {
    // A repeated press or a release without a press changes nothing.
    if (pressed == QueuedHeld) {
        return;
    }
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
