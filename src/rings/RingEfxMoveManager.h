// One time window of the merge effect that moves a ring's local position. It
// sits on the ring's own node, so it goes with the ring, and removes itself
// once its window is over.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RingManager;

class RingEfxMoveManager : public Component {
public:
    Ref<RingManager> RingMgr;
    Vec3 StartPos;
    Vec3 EndPos;
    double StartTime = 0.0;
    float Duration = 0.0f;
    float Delay = 0.0f;

    void Init(Ref<RingManager> ringMgr, Vec3 startPos, Vec3 endPos, float duration, float delay);

protected:
    void OnUpdate() override;
};

} // namespace tintrove
