// Removes its node, with everything under it, once its lifetime of scaled
// time has passed; short-lived effects carry it.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace tintrove {

class DestroySelfAfterDelay : public Component {
public:
    float DelayTillDestroy = 2.0f;

protected:
    void OnStarted() override;

private:
    Routine DestroyAfterDelay();
};

} // namespace tintrove
