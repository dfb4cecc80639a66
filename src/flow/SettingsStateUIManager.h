// Says each setting's state in words under its name, so that on or off never
// rests on a slash over an icon alone: "On · 70%" or "Off" for the volumes,
// "On" or "Off" for vibration and symbols. It follows the settings while the
// settings screen shows.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"
#include "settings/SettingsManager.h"

#include <string>

namespace tintrove {

class SettingsStateUIManager : public Component {
public:
    Ref<SettingsManager> SettingsMgr;
    // Scene values, may be absent.
    Ref<TextLabel> MusicStateText;
    Ref<TextLabel> SoundStateText;
    Ref<TextLabel> VibrationStateText;
    Ref<TextLabel> SymbolsStateText;

    static std::string VolumeState(float volume);
    static std::string SwitchState(bool on);

    // Writes every state now.
    void ShowStates();

protected:
    void OnEnabled() override { ShowStates(); }
    void OnUpdate() override { ShowStates(); }
};

} // namespace tintrove
