// Stores a setting and writes the one error line when its save fails.
#include "core/StoredSetting.h"

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

namespace {

// Only news: a fault that lasts was said when it began (or when the store
// opened), and saying it at every change would bury everything else.
void ReportFailure(Scene& scene, std::string_view what) {
    const SettingsStore& settings = scene.GetSettings();
    if (settings.LastError().empty() || !settings.LastErrorIsNew()) {
        return;
    }
    const std::string head = settings.LastChangeWritten()
                                 ? "Stored " + std::string(what) + " but not safely: "
                                 : "Cannot store " + std::string(what) + ": ";
    scene.GetLog().Error(head + settings.LastError());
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

void StoredSetting::SetInts(Scene& scene,
                            const std::vector<std::pair<std::string, int32_t>>& values,
                            std::string_view what) {
    scene.GetSettings().SetInts(values);
    ReportFailure(scene, what);
}

} // namespace tintrove
