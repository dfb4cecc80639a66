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
        const bool targets = (image != nullptr && image->IsEnabled() && image->RaycastTarget) ||
                             (button != nullptr && button->IsEnabled());
        if (targets && Contains(placement)) {
            Hit = &node;
            HitInteractable = placement.Interactable;
        }
        return true;
    }

    const SceneNode* Hit = nullptr;
    bool HitInteractable = true;

private:
    bool Contains(const UIPlacement& placement) const {
        const Vec3 a = placement.Point(placement.Min);
        const Vec3 b = placement.Point(placement.Max);
        return Point.x >= std::min(a.x, b.x) && Point.x <= std::max(a.x, b.x) &&
               Point.y >= std::min(a.y, b.y) && Point.y <= std::max(a.y, b.y);
    }

    Vec2 Point;
};

struct PointerChange {
    bool Down = false;
    bool Up = false;
    Vec2 Position;
};

PointerChange ReadPointer(const PointerInput& input) {
    PointerChange change;
    if (input.IsDevelopmentHost) {
        change.Down = input.MouseButtonDown;
        change.Up = input.MouseButtonUp;
        change.Position = input.MousePosition;
    } else if (!input.Touches.empty()) {
        const Touch& touch = input.Touches.front();
        change.Down = touch.Phase == PointerPhase::Began;
        change.Up = touch.Phase == PointerPhase::Ended || touch.Phase == PointerPhase::Canceled;
        change.Position = touch.Position;
    }
    return change;
}

} // namespace

Button* UIInputSystem::FindButtonAt(Vec2 screen) const {
    const auto* canvas = GetNode().GetComponent<Canvas>();
    if (canvas == nullptr) {
        return nullptr;
    }
    HitFinder finder(screen);
    LayOutCanvas(*canvas, finder);
    if (finder.Hit == nullptr || !finder.HitInteractable) {
        return nullptr;
    }
    // The hit may be a part of a button (its face, an icon); the button owns it.
    for (const SceneNode* at = finder.Hit; at != nullptr; at = at->GetParent()) {
        if (auto* button = at->GetComponent<Button>(); button != nullptr && button->IsEnabled()) {
            return button->Interactable ? button : nullptr;
        }
        if (at == &canvas->GetNode()) {
            break;
        }
    }
    return nullptr;
}

void UIInputSystem::OnUpdate() {
    const PointerChange pointer = ReadPointer(GetScene().GetInput());
    if (pointer.Down) {
        Button* button = FindButtonAt(pointer.Position);
        PressedButton = button;
        if (button != nullptr && !button->AnimatesItsClick()) {
            if (auto* animator = button->GetNode().GetComponent<StateAnimator>();
                animator != nullptr && animator->Clips.count(PressedTrigger) != 0) {
                animator->SetTrigger(PressedTrigger);
            }
        }
    }
    if (pointer.Up) {
        Button* pressed = PressedButton.Get();
        PressedButton = nullptr;
        if (pressed != nullptr && FindButtonAt(pointer.Position) == pressed) {
            pressed->Click();
        }
    }
}

} // namespace tintrove
