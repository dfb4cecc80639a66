// A UI button that plays its "Pressed" animation before it acts: a click
// fires the trigger and runs the click handlers 0.1 s later, and further
// clicks are ignored for 0.5 s. Its image dims to half opacity while the
// button is disabled, also when it was disabled before its screen showed.
// The click handlers are the button's own (AddOnClick), and `Interactable`
// is whether clicks are accepted.
#pragma once

#include "platform/base/Object.h"
#include "platform/parts/StateAnimator.h"
#include "platform/routine/Routine.h"
#include "platform/ui/UIElements.h"

namespace tintrove {

class AnimatedButton : public Button {
public:
    static constexpr float PressDelay = 0.1f;
    static constexpr float BlockInputDuration = 0.5f;
    static constexpr float DisabledAlpha = 0.5f;

    Ref<UIImage> ButtonImg;
    Ref<StateAnimator> animator; // NOLINT(readability-identifier-naming): the scene's name
    bool blockInput = false;     // NOLINT(readability-identifier-naming)

    void OnPointerClick(PointerButton button) override;
    bool AnimatesItsClick() const override { return true; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnEnabledFlagChanged() override;
    void OnStarted() override;

private:
    void Press();
    Routine UnblockInputAfterDelay();
    Routine InvokeOnClickAfterDelay();
    void SetImageAlpha(float alpha) const;
};

} // namespace tintrove
