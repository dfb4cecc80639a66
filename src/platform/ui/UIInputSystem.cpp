/*
 * Turns the pointer state of each update into slider drags and button clicks on the canvas that
 * shares this component's node. A press looks for the topmost element under the point and climbs
 * from it to the control that owns it, trying sliders before buttons. The control found is
 * remembered across updates until the release, when a button is clicked only if the pointer is
 * still over it. Each search lays the canvas out afresh, so it works on current positions.
 */
#include "platform/ui/UIInputSystem.h"

#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <optional>

namespace tintrove {

namespace {

// Remembers the last element in drawing order that is under the point.
class HitFinder : public UIVisitor {
public:
    explicit HitFinder(Vec2 point) : Point(point) {}

    bool Enter(const SceneNode& node, const UIPlacement& placement) override {
        if (!placement.BlocksRaycasts) {
            return false;
        }
        const auto* image = node.GetComponent<UIImage>();
        auto* button = node.GetComponent<Button>();
        const auto* slider = node.GetComponent<Slider>();
        // A button or slider can be hit without an image of its own, while an image counts only
        // when it is a raycast target. Disabled components don't count.
        const bool targets = (image != nullptr && image->IsEnabled() && image->RaycastTarget) ||
                             (button != nullptr && button->IsEnabled()) ||
                             (slider != nullptr && slider->IsEnabled());
        if (targets && Contains(placement)) {
            Hit = &node;
            // Recorded together with the hit, so an element that isn't interactable still covers
            // what was drawn before it.
            HitInteractable = placement.Interactable;
        }
        return true;
    }

    const SceneNode* Hit = nullptr;
    bool HitInteractable = true;

private:
    bool Contains(const UIPlacement& placement) const {
        // The corners may come out swapped once placed, so both axes are put in order before the
        // test. Points on the edge count as inside.
        const Vec3 a = placement.Point(placement.Min);
        const Vec3 b = placement.Point(placement.Max);
        return Point.x >= std::min(a.x, b.x) && Point.x <= std::max(a.x, b.x) &&
               Point.y >= std::min(a.y, b.y) && Point.y <= std::max(a.y, b.y);
    }

    Vec2 Point;
};

struct PointerChange {
    bool Down = false;
    bool Held = false;
    bool Up = false;
    // The device took the touch over: the press ends without a click.
    bool Canceled = false;
    Vec2 Position;
};

PointerChange ReadPointer(const PointerInput& input) {
    PointerChange change;
    if (input.IsDevelopmentHost) {
        change.Down = input.MouseButtonDown;
        change.Held = input.MouseButtonHeld;
        change.Up = input.MouseButtonUp;
        change.Position = input.MousePosition;
    } else if (!input.Touches.empty()) {
        // Only the first touch is followed; further fingers are ignored.
        const Touch& touch = input.Touches.front();
        change.Down = touch.Phase == PointerPhase::Began;
        change.Canceled = touch.Phase == PointerPhase::Canceled;
        // A cancel also counts as a release, so OnUpdate drops the remembered controls; the
        // Canceled flag then holds back the click.
        change.Up = touch.Phase == PointerPhase::Ended || change.Canceled;
        change.Held = !change.Up;
        change.Position = touch.Position;
    }
    return change;
}

} // namespace

const SceneNode* UIInputSystem::FindHitAt(Vec2 screen) const {
    const auto* canvas = GetNode().GetComponent<Canvas>();
    if (canvas == nullptr) {
        return nullptr;
    }
    HitFinder finder(screen);
    LayOutCanvas(*canvas, finder);
    // A topmost element that isn't interactable yields null, not the element beneath it, so a
    // press doesn't fall through.
    return finder.Hit != nullptr && finder.HitInteractable ? finder.Hit : nullptr;
}

// The hit may be a part of a control (its face, an icon, a handle); the
// nearest control above it owns it.
template <class Control> Control* UIInputSystem::FindControlAt(Vec2 screen) const {
    const SceneNode& canvasNode = GetNode();
    for (const SceneNode* at = FindHitAt(screen); at != nullptr; at = at->GetParent()) {
        if (auto* control = at->GetComponent<Control>();
            control != nullptr && control->IsEnabled()) {
            // The climb ends at the first enabled control even when it isn't interactable, so its
            // press isn't handed to a control further out. Disabled controls are passed over.
            return control->Interactable ? control : nullptr;
        }
        // Tested after the control lookup, so a control on the canvas node itself is found but
        // none above it.
        if (at == &canvasNode) {
            break;
        }
    }
    return nullptr;
}

Button* UIInputSystem::FindButtonAt(Vec2 screen) const {
    return FindControlAt<Button>(screen);
}

Slider* UIInputSystem::FindSliderAt(Vec2 screen) const {
    return FindControlAt<Slider>(screen);
}

void UIInputSystem::DragSlider(Slider& slider, Vec2 screen) const {
    const auto* canvas = GetNode().GetComponent<Canvas>();
    if (canvas == nullptr || !slider.Interactable) {
        return;
    }
    const std::optional<UIPlacement> placed = FindPlacement(*canvas, slider.GetNode());
    if (!placed) {
        return;
    }
    const float left = placed->Point(placed->Min).x;
    const float right = placed->Point(placed->Max).x;
    // Also rules out a zero width, which the next line would divide by.
    if (right <= left) {
        return;
    }
    // With the slider from x 100 to 300, a pointer at 150 gives t = 0.25, and a range of 0 to 10
    // then gets 2.5. Beyond either end the value stays at that end.
    const float t = std::clamp((screen.x - left) / (right - left), 0.0f, 1.0f);
    slider.SetValue(slider.MinValue + t * (slider.MaxValue - slider.MinValue));
}

void UIInputSystem::OnUpdate() {
    const PointerChange pointer = ReadPointer(GetScene().GetInput());
    if (pointer.Down) {
        DraggedSlider = FindSliderAt(pointer.Position);
        Button* button = DraggedSlider ? nullptr : FindButtonAt(pointer.Position);
        // Assigned even when null, so a press on empty space forgets an earlier button.
        PressedButton = button;
        if (button != nullptr && !button->AnimatesItsClick()) {
            // The trigger is set only when the animator has a clip under that name.
            if (auto* animator = button->GetNode().GetComponent<StateAnimator>();
                animator != nullptr && animator->Clips.count(PressedTrigger) != 0) {
                animator->SetTrigger(PressedTrigger);
            }
        }
    }
    // Not tied to the press branch: a pointer already held moves the value in the same update as
    // the press, and the release still applies its last position.
    if (Slider* slider = DraggedSlider.Get(); slider != nullptr && (pointer.Held || pointer.Up)) {
        DragSlider(*slider, pointer.Position);
    }
    if (pointer.Up) {
        DraggedSlider = nullptr;
        Button* pressed = PressedButton.Get();
        // Cleared before Click, so the handlers run with the press already over.
        PressedButton = nullptr;
        // Searching again at the release point drops the click when the pointer has slid off, or
        // when the button has since been covered, disabled or made non-interactable.
        if (pressed != nullptr && !pointer.Canceled && FindButtonAt(pointer.Position) == pressed) {
            pressed->Click();
        }
    }
}

} // namespace tintrove
