// A scale-and-colour window of the merge effect. Inside its window it keeps
// the ring in `Merging`; after it, it only settles the scale: the exact mix
// colour is the cell's to give once its wait is over.
#include "rings/RingEfxFadeManager.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <utility>

namespace tintrove {

void RingEfxFadeManager::Init(Ref<RingManager> ringMgr, float startScale, float endScale,
                              Rgba32 startColor, Rgba32 endColor, float duration, float delay) {
    RingMgr = std::move(ringMgr);
    StartScale = {startScale, 1.0f, startScale};
    EndScale = {endScale, 1.0f, endScale};
    StartColor = startColor;
    EndColor = endColor;
    Duration = duration;
    Delay = delay;
    StartTime = GetScene().GetClock().GetTime();
}

void RingEfxFadeManager::OnUpdate() {
    RingManager* ring = RingMgr.Get();
    if (ring == nullptr) {
        GetScene().Destroy(*this);
        return;
    }
    const double now = GetScene().GetClock().GetTime();
    if (now < StartTime + Delay) {
        return;
    }
    SceneNode& node = ring->GetNode();
    // Same end test as the move windows and the cell's wait (see there).
    if (now < StartTime + (Delay + Duration)) {
        const auto t = static_cast<float>((now - StartTime - Delay) / Duration);
        ring->SetState(RingState::Merging);
        node.SetLocalScale(Vec3::Lerp(StartScale, EndScale, t));
        ring->SetCurrentColor(Rgba32::Lerp(StartColor, EndColor, t));
        return;
    }
    node.SetLocalScale(EndScale);
    GetScene().Destroy(*this);
}

} // namespace tintrove
