// What the player sees when the current level cannot be loaded: as the level
// is entered, a screen naming the level file and the reason replaces the empty
// board. Nothing is stored, so the player's progress stays as it was.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"

#include <string>

namespace tintrove {

class RefGOManager;

class LevelLoadErrorUIManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // The flow graph node that shows the error screen.
    std::string ErrorNodeName;
    Ref<TextLabel> TitleText;
    Ref<TextLabel> ReasonText;

    // The level could not be loaded: fills the screen and goes to it.
    void ShowLevelLoadError();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnMessage(const UIFlowMessage& message);

    int FlowSubscription = 0;
};

} // namespace tintrove
