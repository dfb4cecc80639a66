// The one entry for haptic feedback. The player's vibration setting switches
// the haptics service itself on or off, so callers never check it.
#pragma once

#include "platform/services/Haptics.h"

namespace tintrove {

class Scene;

class UtilsVibrate {
public:
    UtilsVibrate() = delete;

    static void Vibrate(Scene& scene, HapticKind type);
};

} // namespace tintrove
