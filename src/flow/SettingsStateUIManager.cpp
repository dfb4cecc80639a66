// The words for a setting's state, from the settings manager's own values.
#include "flow/SettingsStateUIManager.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

namespace {

void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* shown = label.Get(); shown != nullptr && shown->Text != text) {
        shown->Text = text;
    }
}

} // namespace

std::string SettingsStateUIManager::VolumeState(float volume) {
    if (!(volume > 0.0f)) {
        return "Off";
    }
    // A sliver of volume still reads as on.
    const long percent = std::max(1L, std::lround(std::min(volume, 1.0f) * 100.0f));
    return "On \xC2\xB7 " + std::to_string(percent) + "%";
}

std::string SettingsStateUIManager::SwitchState(bool on) {
    return on ? "On" : "Off";
}

void SettingsStateUIManager::ShowStates() {
    const SettingsManager* settings = SettingsMgr.Get();
    if (settings == nullptr) {
        return;
    }
    SetText(MusicStateText, VolumeState(settings->MusicVolume));
    SetText(SoundStateText, VolumeState(settings->SFXVolume));
    SetText(VibrationStateText, SwitchState(settings->Vibrate));
    SetText(SymbolsStateText, SwitchState(settings->Symbols));
}

} // namespace tintrove
