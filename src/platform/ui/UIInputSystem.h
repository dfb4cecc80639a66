// Delivers the pointer to the UI of the canvas on its node: a press on a
// button starts its "Pressed" animation (when its node has a state animator
// with that clip), and a release over the same button clicks it. Images that
// take raycasts block the buttons drawn below them, as a popup's panel does.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Button;

class UIInputSystem : public Component {
public:
    static constexpr const char* PressedTrigger = "Pressed";

    // The button under a screen point (pixels, lower left origin) on this
    // node's canvas, or null when none is there or something covers it.
    Button* FindButtonAt(Vec2 screen) const;

protected:
    void OnUpdate() override;

private:
    Ref<Button> PressedButton;
};

} // namespace tintrove
