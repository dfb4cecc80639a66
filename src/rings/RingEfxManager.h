// The merge effect of two neighbouring rings: they draw together, swell and
// blend into the mix colour, then part and shrink back. It schedules the whole
// effect at once as short-lived window components on the two rings.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RingManager;

class RingEfxManager : public Component {
public:
    // `ringMgr1` is the lower ring of the pair, `ringMgr2` the upper one.
    void MergeRings(Ref<RingManager> ringMgr1, Ref<RingManager> ringMgr2, Rgba32 newColor);
    // Calls the effect off on one ring at once: its windows stop and go, and
    // the ring is back at its own size. An undo does this to a pair whose merge
    // it takes back.
    void StopMergeEffect(RingManager& ring);
};

} // namespace tintrove
