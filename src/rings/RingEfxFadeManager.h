// One time window of the merge effect that widens or narrows a ring and blends
// its colour. It sits on the ring's own node, so it goes with the ring, and
// removes itself once its window is over.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "rings/RingEfxWindow.h"

namespace tintrove {

class RingEfxFadeManager : public RingEfxWindow {
public:
    Vec3 StartScale = Vec3::One();
    Vec3 EndScale = Vec3::One();
    Rgba32 StartColor;
    Rgba32 EndColor;

    // The scales act on the ring's width only; its height in the stack stays 1.
    void Init(Ref<RingManager> ringMgr, float startScale, float endScale, Rgba32 startColor,
              Rgba32 endColor, float duration, float delay);

protected:
    void Step(RingManager& ring, float t) override;
    void Finish(RingManager& ring) override;
};

} // namespace tintrove
