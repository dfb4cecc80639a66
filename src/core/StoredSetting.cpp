// Stores a setting and writes the one error line when its save fails.
#include "core/StoredSetting.h"

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

namespace {

// Each setter writes to the scene's settings store and only then has the shared reporter read that
// store's last error; swapping the two steps would report on the state before the write.
void ReportFailure(Scene& scene, std::string_view what) {
    const std::string& error = scene.GetSettings().LastError();
    // An empty error text means there is nothing to report.
    if (!error.empty()) {
        scene.GetLog().Error("Cannot store " + std::string(what) + ": " + error);
    }
}

} // namespace

void StoredSetting::SetInt(Scene& scene, const std::string& key, int32_t value,
                           std::string_view what) {
    scene.GetSettings().SetInt(key, value);
    ReportFailure(scene, what);
}

void StoredSetting::SetFloat(Scene& scene, const std::string& key, float value,
                             std::string_view what) {
    scene.GetSettings().SetFloat(key, value);
    ReportFailure(scene, what);
}

} // namespace tintrove
