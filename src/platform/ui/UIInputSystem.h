// Delivers the pointer to the UI of the canvas on its node: a press on a
// button starts its "Pressed" animation (when its node has a state animator
// with that clip), and a release over the same button clicks it; a press on a
// slider sets its value from the pointer and dragging moves it. Images that
// take raycasts block the buttons drawn below them, as a popup's panel does.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Button;
class SceneNode;
class Slider;

class UIInputSystem : public Component {
public:
    static constexpr const char* PressedTrigger = "Pressed";

    // The button under a screen point (pixels, lower left origin) on this
    // node's canvas, or null when none is there or something covers it.
    Button* FindButtonAt(Vec2 screen) const;
    Slider* FindSliderAt(Vec2 screen) const;

protected:
    void OnUpdate() override;

private:
    const SceneNode* FindHitAt(Vec2 screen) const;
    template <class Control> Control* FindControlAt(Vec2 screen) const;
    void DragSlider(Slider& slider, Vec2 screen) const;

    Ref<Button> PressedButton;
    Ref<Slider> DraggedSlider;
};

} // namespace tintrove
