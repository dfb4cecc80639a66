// One time window of the merge effect that moves a ring's local position. It
// sits on the ring's own node, so it goes with the ring, and removes itself
// once its window is over.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "rings/RingEfxWindow.h"

namespace tintrove {

class RingEfxMoveManager : public RingEfxWindow {
public:
    Vec3 StartPos;
    Vec3 EndPos;

    void Init(Ref<RingManager> ringMgr, Vec3 startPos, Vec3 endPos, float duration, float delay);

protected:
    void Step(RingManager& ring, float t) override;
    void Finish(RingManager& ring) override;
};

} // namespace tintrove
