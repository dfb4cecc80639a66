// Stores a setting and writes the one error line when its save fails.
#include "core/StoredSetting.h"

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

namespace {

bool SucceededOrReported(Scene& scene, std::string_view what) {
    const std::string& error = scene.GetSettings().LastError();
    if (error.empty()) {
        return true;
    }
    scene.GetLog().Error("Cannot store " + std::string(what) + ": " + error);
    return false;
}

} // namespace

bool StoredSetting::SetInt(Scene& scene, const std::string& key, int32_t value,
                           std::string_view what) {
    scene.GetSettings().SetInt(key, value);
    return SucceededOrReported(scene, what);
}

bool StoredSetting::SetFloat(Scene& scene, const std::string& key, float value,
                             std::string_view what) {
    scene.GetSettings().SetFloat(key, value);
    return SucceededOrReported(scene, what);
}

} // namespace tintrove
