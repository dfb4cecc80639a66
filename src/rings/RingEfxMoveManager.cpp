// A move window of the merge effect. Its end is tested as start time plus the
// window's float length, the same sum the collapse wait of the cell is
// measured by, so the last window is over in the very frame that wait ends.
#include "rings/RingEfxMoveManager.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <utility>

namespace tintrove {

void RingEfxMoveManager::Init(Ref<RingManager> ringMgr, Vec3 startPos, Vec3 endPos, float duration,
                              float delay) {
    RingMgr = std::move(ringMgr);
    StartPos = startPos;
    EndPos = endPos;
    Duration = duration;
    Delay = delay;
    StartTime = GetScene().GetClock().GetTime();
}

void RingEfxMoveManager::OnUpdate() {
    RingManager* ring = RingMgr.Get();
    if (ring == nullptr) {
        // Its ring is gone; nothing is left to move, so the window leaves too.
        GetScene().Destroy(*this);
        return;
    }
    const double now = GetScene().GetClock().GetTime();
    if (now < StartTime + Delay) {
        return;
    }
    SceneNode& node = ring->GetNode();
    if (now < StartTime + (Delay + Duration)) {
        const auto t = static_cast<float>((now - StartTime - Delay) / Duration);
        node.SetLocalPosition(Vec3::Lerp(StartPos, EndPos, t));
        return;
    }
    node.SetLocalPosition(EndPos);
    GetScene().Destroy(*this);
}

} // namespace tintrove
