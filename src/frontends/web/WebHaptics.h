// Haptic feedback through the page's Vibration API, each kind a short pattern;
// silently nothing where the browser has no vibration (as on most desktops).
#pragma once

#include "platform/services/Haptics.h"

namespace tintrove {

class WebHaptics final : public Haptics {
protected:
    void Play(HapticKind kind) override;
};

} // namespace tintrove
