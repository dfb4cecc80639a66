// Haptic requests go straight to the service, which stays silent while the
// player has vibration off.
#include "settings/UtilsVibrate.h"

#include "platform/scene/Scene.h"

namespace tintrove {

void UtilsVibrate::Vibrate(Scene& scene, HapticKind type) {
    scene.GetHaptics().Trigger(type);
}

} // namespace tintrove
