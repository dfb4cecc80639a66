// Listens to the flow graph for the level being entered and, when the catalogue
// could not load it, shows the error screen with the file and the reason.
#include "flow/LevelLoadErrorUIManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <cstdint>

namespace tintrove {

void LevelLoadErrorUIManager::OnEnabled() {
    if (FlowSubscription == 0) {
        FlowSubscription = GetScene().GetUIFlowGraph().Subscribe(
            [this](const UIFlowMessage& message) { OnMessage(message); });
    }
}

void LevelLoadErrorUIManager::OnDisabled() {
    if (FlowSubscription != 0) {
        GetScene().GetUIFlowGraph().Unsubscribe(FlowSubscription);
        FlowSubscription = 0;
    }
}

// Entering the level is the moment the failure matters; the catalogue has
// already tried to load it, on start-up or on moving to the next level.
void LevelLoadErrorUIManager::OnMessage(const UIFlowMessage& message) {
    if (message.EventName != Constants::MsgGotoInGame) {
        return;
    }
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (levels != nullptr && !levels->GetLevelLoadError().empty()) {
        ShowLevelLoadError();
    }
}

void LevelLoadErrorUIManager::ShowLevelLoadError() {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (levels == nullptr) {
        GetScene().GetLog().Error("Missing LevelsManager for the level load error");
        return;
    }
    if (TextLabel* title = TitleText.Get()) {
        title->Text = "Level " + std::to_string(static_cast<int64_t>(levels->CurLevelIdx) + 1) +
                      " could not be loaded";
    }
    if (TextLabel* reason = ReasonText.Get()) {
        reason->Text = levels->GetLevelLoadError();
    }
    tintrove::UIFlowGraph* graph = RGOM->UIFlowGraph;
    if (graph == nullptr || !graph->GoTo(ErrorNodeName)) {
        GetScene().GetLog().Error("Missing UI flow node " + ErrorNodeName);
    }
}

} // namespace tintrove
