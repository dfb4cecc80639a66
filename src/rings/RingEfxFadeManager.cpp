// A scale-and-colour window of the merge effect. Inside its window it keeps
// the ring in `Merging`; after it, it only settles the scale: the exact mix
// colour is the cell's to give once its wait is over.
#include "rings/RingEfxFadeManager.h"

#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <utility>

namespace tintrove {

void RingEfxFadeManager::Init(Ref<RingManager> ringMgr, float startScale, float endScale,
                              Rgba32 startColor, Rgba32 endColor, float duration, float delay) {
    StartScale = {startScale, 1.0f, startScale};
    EndScale = {endScale, 1.0f, endScale};
    StartColor = startColor;
    EndColor = endColor;
    StartWindow(std::move(ringMgr), duration, delay);
}

void RingEfxFadeManager::Step(RingManager& ring, float t) {
    ring.SetState(RingState::Merging);
    ring.GetNode().SetLocalScale(Vec3::Lerp(StartScale, EndScale, t));
    ring.SetCurrentColor(Rgba32::Lerp(StartColor, EndColor, t));
}

void RingEfxFadeManager::Finish(RingManager& ring) {
    ring.GetNode().SetLocalScale(EndScale);
}

} // namespace tintrove
