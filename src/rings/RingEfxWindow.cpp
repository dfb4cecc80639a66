// A window's end is tested as start time plus the window's float length, the
// same sum the collapse wait of the cell is measured by, so the last window is
// over in the very frame that wait ends.
#include "rings/RingEfxWindow.h"

#include "platform/scene/Scene.h"
#include "rings/RingManager.h"

#include <utility>

namespace tintrove {

void RingEfxWindow::StartWindow(Ref<RingManager> ringMgr, float duration, float delay) {
    RingMgr = std::move(ringMgr);
    Duration = duration;
    Delay = delay;
    StartTime = GetScene().GetClock().GetTime();
}

void RingEfxWindow::OnUpdate() {
    RingManager* ring = RingMgr.Get();
    if (ring == nullptr) {
        // Its ring is gone; nothing is left to change, so the window leaves too.
        GetScene().Destroy(*this);
        return;
    }
    const double now = GetScene().GetClock().GetTime();
    if (now < StartTime + Delay) {
        return;
    }
    if (now < StartTime + (Delay + Duration)) {
        Step(*ring, static_cast<float>((now - StartTime - Delay) / Duration));
        return;
    }
    Finish(*ring);
    GetScene().Destroy(*this);
}

} // namespace tintrove
