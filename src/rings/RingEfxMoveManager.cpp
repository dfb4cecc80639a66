// A move window of the merge effect: it slides its ring from the start to the
// end position and leaves it exactly at the end.
#include "rings/RingEfxMoveManager.h"

#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <utility>

namespace tintrove {

void RingEfxMoveManager::Init(Ref<RingManager> ringMgr, Vec3 startPos, Vec3 endPos, float duration,
                              float delay) {
    StartPos = startPos;
    EndPos = endPos;
    StartWindow(std::move(ringMgr), duration, delay);
}

void RingEfxMoveManager::Step(RingManager& ring, float t) {
    ring.GetNode().SetLocalPosition(Vec3::Lerp(StartPos, EndPos, t));
}

void RingEfxMoveManager::Finish(RingManager& ring) {
    ring.GetNode().SetLocalPosition(EndPos);
}

} // namespace tintrove
