// Follows the settings store's last error: every save the game makes reports
// there, so the notice needs no call from the components that save.
#include "settings/SaveErrorUIManager.h"

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

void SaveErrorUIManager::OnUpdate() {
    const SettingsStore& settings = GetScene().GetSettings();
    const std::string& error = settings.LastError();
    // Real time: a paused game (an advertisement) does not keep the notice up.
    const double now = GetScene().GetClock().GetUnscaledTime();
    if (error != SeenError) {
        SeenError = error;
        if (TextLabel* text = ReasonText.Get(); text != nullptr && !error.empty()) {
            text->Text = error;
        }
        if (TextLabel* title = TitleText.Get(); title != nullptr && !error.empty()) {
            title->Text = settings.LastChangeWritten() ? NotSafeTitle : NotSavedTitle;
        }
        HideAt = now + NoticeSeconds;
        // A save that works again clears the notice at once.
        SetShown(!error.empty());
    } else if (now >= HideAt) {
        SetShown(false);
    }
}

void SaveErrorUIManager::SetShown(bool shown) const {
    if (SceneNode* notice = NoticeGO.Get(); notice != nullptr && notice->IsActiveSelf() != shown) {
        notice->SetActive(shown);
    }
}

} // namespace tintrove
