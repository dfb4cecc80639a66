// The button's press as two routines: one runs the click handlers once the
// press animation has shown, the other lets clicks in again after the block.
#include "scene/AnimatedButton.h"

#include "platform/scene/SceneNode.h"

namespace tintrove {

void AnimatedButton::OnStarted() {
    animator = GetNode().GetComponent<StateAnimator>();
}

void AnimatedButton::OnEnabled() {
    blockInput = false;
    SetImageAlpha(1.0f);
}

void AnimatedButton::OnDisabled() {
    SetImageAlpha(DisabledAlpha);
}

// A button disabled on a hidden screen gets no OnDisabled; it must still look
// disabled when the screen shows.
void AnimatedButton::OnEnabledFlagChanged() {
    SetImageAlpha(IsEnabled() ? 1.0f : DisabledAlpha);
}

void AnimatedButton::SetImageAlpha(float alpha) const {
    if (UIImage* image = ButtonImg.Get()) {
        image->Color.a = alpha;
    }
}

void AnimatedButton::OnPointerClick(PointerButton button) {
    if (button != PointerButton::Primary || !Interactable || blockInput) {
        return;
    }
    // A disabled button runs no routines, so it takes no click either.
    if (!IsActiveAndEnabled()) {
        return;
    }
    blockInput = true;
    // The click is heard with the press, not when the handlers run.
    PlayClickAudio();
    Press();
    StartRoutine(UnblockInputAfterDelay());
}

void AnimatedButton::Press() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (StateAnimator* pressAnimation = animator.Get()) {
        pressAnimation->SetTrigger("Pressed");
    }
    StartRoutine(InvokeOnClickAfterDelay());
}

Routine AnimatedButton::UnblockInputAfterDelay() {
    co_await WaitSeconds(BlockInputDuration);
    blockInput = false;
}

// The press is seen before the button acts.
Routine AnimatedButton::InvokeOnClickAfterDelay() {
    co_await WaitSeconds(PressDelay);
    InvokeOnClick();
}

} // namespace tintrove
