// What the HUD says of the board's chances: a notice, as soon as the analysis
// knows the level can no longer be won, that offers undo and reset; and, where
// the moves counter shows, the fewest moves still needed beside it.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <optional>

namespace tintrove {

class RingsGridAnalysisManager;
class SceneNode;
class TextLabel;

class InGameWinnableUIManager final : public Component {
public:
    Ref<RingsGridAnalysisManager> AnalysisMgr;
    // Shown while the board as it stands cannot be won; it holds its own undo
    // and reset buttons.
    Ref<SceneNode> LostNotice;
    // Beside the moves counter: the fewest moves still needed, empty while not known.
    Ref<TextLabel> BestRemainingText;

    static std::string BestRemainingCaption(std::optional<int32_t> bestRemaining);

protected:
    void OnUpdate() override;
};

} // namespace tintrove
