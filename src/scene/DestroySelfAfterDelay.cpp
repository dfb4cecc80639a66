// The lifetime as one routine waiting in scaled time.
#include "scene/DestroySelfAfterDelay.h"

#include "platform/scene/Scene.h"

namespace tintrove {

void DestroySelfAfterDelay::OnStarted() {
    StartRoutine(DestroyAfterDelay());
}

// The wait is in scaled time, so a paused game keeps the effect on screen.
Routine DestroySelfAfterDelay::DestroyAfterDelay() {
    co_await WaitSeconds(DelayTillDestroy);
    GetScene().DestroyImmediate(GetNode());
}

} // namespace tintrove
