// Schedules the merge effect as ten windows on the pair. The windows of one
// ring are attached in the order they act, so a frame that skips over several
// of them applies their end values in that order and ends on the right one.
#include "rings/RingEfxManager.h"

#include "core/Constants.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingEfxFadeManager.h"
#include "rings/RingEfxMoveManager.h"
#include "rings/RingEfxWindow.h"
#include "rings/RingManager.h"

namespace tintrove {

namespace {

void AddMove(RingManager& ring, Vec3 from, Vec3 to, float duration, float delay) {
    ring.GetNode().AddComponent<RingEfxMoveManager>().Init(ring, from, to, duration, delay);
}

void AddFade(RingManager& ring, float fromScale, float toScale, Rgba32 fromColor, Rgba32 toColor,
             float duration, float delay) {
    ring.GetNode().AddComponent<RingEfxFadeManager>().Init(ring, fromScale, toScale, fromColor,
                                                           toColor, duration, delay);
}

} // namespace

void RingEfxManager::MergeRings(Ref<RingManager> ringMgr1, Ref<RingManager> ringMgr2,
                                Rgba32 newColor) {
    RingManager* ring1 = ringMgr1.Get();
    RingManager* ring2 = ringMgr2.Get();
    if (ring1 == nullptr || ring2 == nullptr || ring1 == ring2) {
        GetScene().GetLog().Error("MergeRings needs two different rings");
        return;
    }
    ring1->SetState(RingState::Merging);
    ring2->SetState(RingState::Merging);

    const Vec3 p1 = ring1->GetNode().GetLocalPosition();
    const Vec3 p2 = ring2->GetNode().GetLocalPosition();
    const Rgba32 c1 = ring1->GetCurrentColor();
    const Rgba32 c2 = ring2->GetCurrentColor();
    const Vec3 a1 = Vec3::Lerp(p1, p2, 0.4f);
    const Vec3 a2 = Vec3::Lerp(p2, p1, 0.4f);
    const Vec3 m = Vec3::Lerp(p1, p2, 0.5f);

    constexpr float P1 = Constants::RingMergePhase1Duration;
    constexpr float P2 = Constants::RingMergePhase2Duration;
    constexpr float P3 = Constants::RingMergePhase3Duration;
    constexpr float M = Constants::MergeScale;

    AddMove(*ring1, p1, a1, P1, 0.0f);
    AddMove(*ring2, p2, a2, P1, 0.0f);
    AddFade(*ring1, 1.0f, M, c1, newColor, P2, P1);
    AddMove(*ring1, a1, m, P2, P1);
    AddFade(*ring2, 1.0f, M, c2, newColor, P2, P1);
    AddMove(*ring2, a2, m, P2, P1);
    AddFade(*ring1, M, 1.0f, newColor, newColor, P3, P1 + P2);
    AddMove(*ring1, m, p1, P3, P1 + P2);
    AddFade(*ring2, M, 1.0f, newColor, newColor, P3, P1 + P2);
    AddMove(*ring2, m, p2, P3, P1 + P2);
}

void RingEfxManager::StopMergeEffect(RingManager& ring) {
    SceneNode& node = ring.GetNode();
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        if (auto* window = dynamic_cast<RingEfxWindow*>(&node.GetComponentAt(i));
            window != nullptr && window->IsEnabled()) {
            // Disabled at once, so it steps the ring no more before it goes.
            window->SetEnabled(false);
            GetScene().Destroy(*window);
        }
    }
    node.SetLocalScale(Vec3::One());
}

} // namespace tintrove
