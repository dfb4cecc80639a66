// Analytics hears the level events: a level entered is a progression Start, a
// win Complete and a loss Fail, each under the level's analytics name.
#pragma once

#include "core/LevelEvents.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <string>

namespace tintrove {

class LevelAnalyticsManager : public Component {
public:
    Ref<LevelEventStream> LevelEvents;

    // "Level_" and the level number with at least four digits for a level of
    // the play order; "Level_Shared_" and the code's hash for a shared level,
    // "Level_Daily_" and the date, "Level_Draft_" and the draft's name.
    static std::string AnalyticsName(const LevelEvent& event);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLevelEvent(const LevelEvent& event);

    int Subscription = 0;
};

} // namespace tintrove
