// The hint: a press asks for the next move of a shortest win from the board as
// it stands, and the hand pointer shows it, swiping from the move's cell
// towards the neighbour the stack goes to, until the board moves. Until the
// answer comes the HUD says the hint is being worked out; where the search
// gives up, or the board is beyond the solver, it says so at the press (a
// board that cannot be won has the HUD's own notice).
// Each hint shown is raised as a level event; the stats count them per level.
#pragma once

#include "core/LevelEvents.h"
#include "core/LevelId.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "solver/BoardModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

class Camera;
class LevelsManager;
class RingsGridAnalysisManager;
class RingsGridManager;
class SceneNode;
class TextLabel;
class UIRect;

class InGameHintManager final : public Component {
public:
    static constexpr const char* FindingText = "Finding the best move...";
    static constexpr const char* UnknownText = "No hint: this board takes too long to work out";
    static constexpr const char* TooLargeText = "No hint: this board is too large to work out";

    Ref<RingsGridAnalysisManager> AnalysisMgr;
    Ref<RingsGridManager> RingsGridMgr;
    Ref<LevelsManager> LevelsMgr;
    Ref<LevelEventStream> LevelEvents;
    Ref<Camera> MainCamera;
    // The hand pointer's UI object, and the rectangle whose anchors place it
    // as fractions of the screen (its parent covers the screen).
    Ref<SceneNode> PointingHandGO;
    Ref<UIRect> PointingHandImgRect;
    // Says the hint is being worked out, or why there is none.
    Ref<TextLabel> HintStatusText;
    // The hand rests on the stack, then sweeps to where it goes, again and again.
    float RestSeconds = 0.4f;
    float SweepSeconds = 0.8f;

    // The hint button.
    void ShowHint();
    // The move the hand shows, while it shows one.
    std::optional<ModelMove> GetShownMove() const { return ShownMove; }
    // A press waits for its answer.
    bool IsFinding() const { return Finding; }
    // Hints shown on the current level, as stored.
    int32_t GetHintsUsed() const;
    static std::string HintsKey(const LevelId& level);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Answer();
    void Hide();
    void SetStatus(const char* text) const;
    void PlaceHand();

    bool Finding = false;
    std::optional<ModelMove> ShownMove;
    // The position serial of the board the hand or the status speaks about.
    uint64_t ShownFor = 0;
    bool Showing = false;
    double ShownAt = 0.0;
};

} // namespace tintrove
