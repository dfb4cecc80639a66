// The timing every window of the merge effect shares: it waits out its delay,
// steps its ring through the window, gives the end value once and removes itself.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RingManager;

class RingEfxWindow : public Component {
public:
    Ref<RingManager> RingMgr;
    double StartTime = 0.0;
    float Duration = 0.0f;
    float Delay = 0.0f;

protected:
    // Starts the window now, on `ringMgr`.
    void StartWindow(Ref<RingManager> ringMgr, float duration, float delay);

    void OnUpdate() final;
    // Inside the window, `t` running from 0 towards 1.
    virtual void Step(RingManager& ring, float t) = 0;
    // Once, in the first frame past the window.
    virtual void Finish(RingManager& ring) = 0;
};

} // namespace tintrove
