// Steps a UI element down below a notch or status cut-out, once, when it
// starts: by a fixed 50 UI units whenever the safe area is shorter than the
// screen, and not at all otherwise.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class SafeAreaUIAdjust : public Component {
public:
    static constexpr float CutOutOffset = 50.0f;

protected:
    void OnStarted() override;
};

} // namespace tintrove
