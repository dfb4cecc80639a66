// A player's hands on the headless game: presses, drags and releases of the
// pointer, taps on the screen's buttons, waits, each at a chosen frame length,
// and a wait for the board to rest that says whether it came. Every input goes
// through the pointer state the front end fills, as a player's finger does.
#pragma once

#include "../support/BoardSnapshot.h"
#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "flow/AllRulesUIManager.h"
#include "flow/InGameHUDManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/storage/MemorySettingsStore.h"
#include "solver/BoardModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tintrove::play {

inline constexpr const char* UndoButton = HeadlessGame::UndoButton;
inline constexpr const char* ResetButton = HeadlessGame::ResetButton;
inline constexpr const char* RedoButton = HeadlessGame::RedoButton;
inline constexpr const char* HintButton = HeadlessGame::HintButton;
inline constexpr const char* RulesButton = "MainCanvas/InGameHUD/RulesBtnPanel/Rules";
inline constexpr const char* RulesCloseButton = "MainCanvas/RulesPopup/Close";
inline constexpr const char* SettingsButton = "MainCanvas/InGameHUD/SettingsButton";
inline constexpr const char* SettingsCloseButton = "MainCanvas/Settings/Card/Close";
inline constexpr const char* SoundSlider = "MainCanvas/Settings/Card/SoundSlider";
inline constexpr const char* CompleteRetryButton = "MainCanvas/LevelComplete/Retry";
inline constexpr const char* FailedRetryButton = "MainCanvas/LevelFailed/Retry";

class PlayDriver {
public:
    PlayDriver(const std::string& name, const std::string& levelText, uint64_t seed)
        : Data(SingleLevelGameData("", name, levelText)),
          Game(std::make_unique<HeadlessGame>(Store, Data, 60, seed)) {
        // The hint answers, a slice of work a frame, on small searches only:
        // what matters here is the board under them, not the answers.
        Game->GetDriver().SetBackgroundSlicesPerFrame(1);
        RingsGridAnalysisManager& analysis = *Game->GetRefs().Analysis;
        analysis.ExpansionsPerSlice = 64;
        analysis.Limits.MaxExpanded = 400;
    }

    HeadlessGame& GetGame() { return *Game; }
    RingsGridManager& Board() { return *Game->GetBoard(); }
    const RefGOManager& Hub() const { return *Game->GetRefs().Hub; }
    Scene& GetScene() { return Game->GetScene(); }
    double Now() const { return Game->GetScene().GetClock().GetTime(); }

    void SetDelta(float seconds) { Game->GetDriver().SetDelta(seconds); }
    float GetDelta() const { return Game->GetDriver().GetDelta(); }

    // One frame of pointer input; the mouse of a development host.
    void Frame(bool down, bool held, bool up, Vec2 position) {
        Game->GetDriver().RunFrame(PointerInput::Mouse(down, held, up, position));
    }
    // One frame in which a key goes down (or repeats, held), the pointer still.
    void KeyFrame(KeyPress press) {
        PointerInput input;
        input.KeysPressed.push_back(press);
        Game->GetDriver().RunFrame(input);
    }
    void Wait(float seconds) { Game->RunSeconds(seconds); }
    // A press and a release on a shown button; false when it is not shown.
    bool Tap(const std::string& path) { return Game->Tap(path); }
    std::optional<Vec2> ScreenPointOf(const std::string& path) {
        const SceneNode* node = GetScene().Find(path);
        return node != nullptr ? Game->ScreenPointOf(*node) : std::nullopt;
    }
    Vec2 CellPoint(int32_t x, int32_t y) {
        const Vec3 screen =
            Game->GetRefs().MainCamera->WorldToScreenPoint(Board().GetGridCellWorldPos(x, y));
        return {screen.x, screen.y};
    }

    bool IsCovered() const { return Game->GetBoard()->GetSwipeReader().IsBoardCovered(); }
    bool IsRulesPopupDue() const {
        return Hub().InGameHUDMgr && Hub().InGameHUDMgr->IsInvoking("ShowRulesUIPanelAfterDelay");
    }
    bool IsRulesPopupOpen() const {
        return Hub().AllRulesUIMgr &&
               Hub().AllRulesUIMgr->State != AllRulesUIManager::RulesUIState::Closed;
    }

    // The player waits for the rules popup a level start opens and taps its
    // close control.
    void CloseRulesPopup() {
        for (int tries = 0; tries < 20 && IsRulesPopupDue(); ++tries) {
            Wait(0.25f);
        }
        for (int tries = 0; tries < 5 && IsRulesPopupOpen(); ++tries) {
            Tap(RulesCloseButton);
            Wait(0.4f);
        }
    }

    // Frames until the board has rested through three whole frames: the board
    // may see its rings at rest a frame after they settle, collect a stack in
    // that frame and find itself empty, and won, in the next. The current
    // frame length serves the first `fastFrames`, then 30 per second; false
    // when `bound` seconds of game time pass first.
    // Frames until `done` holds; false when `bound` seconds of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double bound) {
        for (const double end = Now() + bound; !done();) {
            if (Now() >= end) {
                return false;
            }
            Game->GetDriver().RunFrames(1);
        }
        return true;
    }

    bool RunUntilRest(double bound, int fastFrames = 300) {
        const double end = Now() + bound;
        const float delta = GetDelta();
        int resting = 0;
        for (int frame = 0; resting < 3; ++frame) {
            if (Now() >= end) {
                SetDelta(delta);
                return false;
            }
            if (frame == fastFrames) {
                SetDelta(std::max(delta, 1.0f / 30.0f));
            }
            Game->GetDriver().RunFrames(1);
            resting = Game->IsBoardAtRest() ? resting + 1 : 0;
        }
        SetDelta(delta);
        return true;
    }

    std::string Describe() {
        return testsupport::DescribeBoard(Board(), *Hub().AllDestinationsMgr);
    }
    std::string CheckEveryRingInOnePlace() {
        return testsupport::CheckEveryRingInOnePlace(GetScene(), Board(),
                                                     *Hub().AllDestinationsMgr);
    }

private:
    MemorySettingsStore Store;
    GameData Data;
    std::unique_ptr<HeadlessGame> Game;
};

// The logical state without ring ids, in the same words for the game and for
// the rules model: each cell's colours bottom first, the side its last stack
// came from and where its merged rings go, then each destination's rings.
inline void AppendSide(std::string& text, uint8_t flipSource, bool mergedRingsGoesToTop) {
    static constexpr const char* Names[] = {"up", "right", "down", "left"};
    text += " from ";
    text += flipSource < 4 ? Names[flipSource] : "none";
    text += mergedRingsGoesToTop ? " top\n" : " bottom\n";
}

inline std::string DescribeModel(const SolverLevel& level, const BoardModel& model) {
    std::string text;
    for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
        const BoardModel::Cell& stack = model.GetCell(cell);
        text += testsupport::CellName(level.CellX(cell), level.CellY(cell));
        text += ':';
        for (int i = 0; i < stack.Count; ++i) {
            text += ' ';
            text += std::to_string(level.PackedColor(stack.Rings[static_cast<size_t>(i)]));
        }
        AppendSide(text, stack.FlipSource, stack.MergedRingsGoesToTop);
    }
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        text += "destination:";
        for (const uint8_t ring : model.GetCollectedRings()[d]) {
            text += ' ';
            text += std::to_string(level.PackedColor(ring));
        }
        text += "\n";
    }
    return text;
}

inline std::string DescribeForModel(const RingsGridManager& board,
                                    const AllDestinationsManager& destinations) {
    std::string text;
    for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            const RingsGridCellManager& cell = *board.GetGridCell(x, y);
            text += testsupport::CellName(x, y);
            text += ':';
            for (const Ref<RingManager>& ring : cell.RingMgrsInCell) {
                text += ' ';
                text += std::to_string(ring->Type);
            }
            uint8_t side = BoardModel::NoSource;
            if (const RingsGridCellManager* source = cell.FlipSrcGridCellMgr.Get()) {
                const int32_t dx = source->XIdx - x;
                const int32_t dy = source->YIdx - y;
                side = dy < 0 ? 0 : dx > 0 ? 1 : dy > 0 ? 2 : dx < 0 ? 3 : BoardModel::NoSource;
            }
            AppendSide(text, side, cell.MergedRingsGoesToTop);
        }
    }
    for (const auto& entry : destinations.Destinations) {
        text += "destination:";
        if (const auto* rings = entry.second ? entry.second->GetCollectedRings() : nullptr) {
            for (const Ref<RingManager>& ring : *rings) {
                text += ' ';
                text += std::to_string(ring->Type);
            }
        }
        text += "\n";
    }
    return text;
}

} // namespace tintrove::play
