// The smallest scene the board plays in: the hub wired to the catalogue (given
// its level directly), the flow state, the mixing rules, the ring spawner with
// ring and destination templates, the merge effect, the destinations, the sound
// groups, the HUD and rules popup, the UI flow graph's four nodes, a first-play
// guide and a camera looking straight down at the board. Tests drive it frame
// by frame.
#pragma once

#include "../support/BoardSnapshot.h"
#include "../support/GameTestScene.h"
#include "board/RingMixingRulesManager.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/PaintBlastManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/FlowConnections.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingEfxManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove::boardtest {

using namespace testsupport;

using CellState = RingsGridCellManager::GridCellState;

// A layout written as rows, row 0 first, each row listing its columns; the
// level format indexes it [x][y].
inline LevelGrid Rows(const std::vector<std::vector<uint32_t>>& rows) {
    const size_t height = rows.size();
    const size_t width = height > 0 ? rows.front().size() : 0;
    LevelGrid grid(width, std::vector<uint32_t>(height, 0));
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            grid[x][y] = rows[y][x];
        }
    }
    return grid;
}

// A level of the start layout's size. Without an end layout it has no
// destinations, so no stack ever leaves the board.
inline LevelMetadata MakeLevel(const LevelGrid& start, LevelGrid end = {},
                               std::vector<ColorMixingRule> rules = {}) {
    LevelMetadata level;
    level.GridXSize = static_cast<int32_t>(start.size());
    level.GridYSize = start.empty() ? 0 : static_cast<int32_t>(start.front().size());
    level.StartGridData = start;
    level.EndGridData =
        end.empty()
            ? LevelGrid(start.size(),
                        std::vector<uint32_t>(
                            level.GridYSize > 0 ? static_cast<size_t>(level.GridYSize) : 0, 0))
            : std::move(end);
    level.MixingRules = std::move(rules);
    level.BestMovesCount = 100; // a move limit far out of reach of any test
    return level;
}

inline ColorMixingRule Rule(uint32_t a, uint32_t b, uint32_t mix) {
    return {a, b, mix};
}

class BoardScene {
public:
    std::unique_ptr<Scene> OwnedScene;
    Scene& TheScene;
    HeadlessDriver Driver;
    RefGOManager* Hub = nullptr;
    LevelsManager* Levels = nullptr;
    GameStateManager* Flow = nullptr;
    RingMixingRulesManager* Mixing = nullptr;
    CustomizationManager* Customization = nullptr;
    AllDestinationsManager* Destinations = nullptr;
    AllRulesUIManager* RulesUI = nullptr;
    RingsGridManager* Board = nullptr;
    Camera* MainCamera = nullptr;
    SceneNode* Nux = nullptr;
    AudioSource* WrongSound = nullptr;
    AudioSource* MergeSound = nullptr;

    BoardScene() : BoardScene(std::make_unique<Scene>()) {}
    explicit BoardScene(SettingsStore& settings) : BoardScene(std::make_unique<Scene>(settings)) {}

    // Starts `level` as the flow would: the state is InGame and the board is built.
    void StartLevel(LevelMetadata level) {
        Levels->CurStepsRestriction = LevelsManager::StepsRestriction(level.BestMovesCount);
        Levels->CurLevelMetadata = std::move(level);
        Flow->CurGameState = GameState::InGame;
        Board->StartNewGame();
    }

    RingsGridCellManager& Cell(int32_t x, int32_t y) const { return *Board->GetGridCell(x, y); }

    // The colours of a cell's stack, bottom first.
    std::vector<uint32_t> Colors(int32_t x, int32_t y) const {
        std::vector<uint32_t> colors;
        for (const Ref<RingManager>& ring : Cell(x, y).RingMgrsInCell) {
            colors.push_back(ring ? ring->Type : 0u);
        }
        return colors;
    }

    std::vector<Ref<RingManager>> Stack(int32_t x, int32_t y) const {
        return Cell(x, y).RingMgrsInCell;
    }

    bool BoardIdle() const { return Board->IsBoardIdle(); }

    void RunFrames(int count) { Driver.RunFrames(count); }
    void RunSeconds(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end - 1e-9) {
            Driver.RunFrames(1);
        }
    }
    // Runs until every cell and ring has rested for a few frames; false when
    // that does not happen within `limit` seconds.
    bool Settle(double limit = 10.0) {
        const double end = Now() + limit;
        int restingFrames = 0;
        while (Now() < end) {
            Driver.RunFrames(1);
            restingFrames = BoardIdle() ? restingFrames + 1 : 0;
            if (restingFrames >= 3) {
                return true;
            }
        }
        return false;
    }
    double Now() const { return TheScene.GetClock().GetTime(); }

    std::vector<RingManager*> AllRings() const { return testsupport::AllRings(TheScene); }

    // The screen point where a cell's centre shows.
    Vec2 ScreenPointOf(int32_t x, int32_t y) const {
        const Vec3 point = MainCamera->WorldToScreenPoint(Cell(x, y).GetNode().GetPosition());
        return {point.x, point.y};
    }
    Vec2 ScreenPointOf(Vec3 world) const {
        const Vec3 point = MainCamera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // One frame of mouse input on a development host.
    void MouseFrame(bool down, bool held, bool up, Vec2 position) {
        Driver.RunFrame(PointerInput::Mouse(down, held, up, position));
    }
    // A whole mouse swipe, one frame per point: press at the first, drag through
    // the middle ones, release at the last.
    void MouseSwipe(const std::vector<Vec2>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            const bool first = i == 0;
            const bool last = i + 1 == points.size();
            MouseFrame(first, !first && !last, last && !first, points[i]);
        }
    }
    // One frame of touches on a device.
    void TouchFrame(std::vector<Touch> touches) {
        PointerInput input;
        input.IsDevelopmentHost = false;
        input.Touches = std::move(touches);
        Driver.RunFrame(input);
    }

    std::string CheckEveryRingInOnePlace() const {
        return testsupport::CheckEveryRingInOnePlace(TheScene, *Board, *Destinations);
    }
    std::string CheckRestingPlacement() const { return testsupport::CheckRestingPlacement(*Board); }

private:
    explicit BoardScene(std::unique_ptr<Scene> scene)
        : OwnedScene(std::move(scene)), TheScene(*OwnedScene), Driver(TheScene, 0.01f) {
        TheScene.GetRandom().Seed(11);
        TheScene.Build([&](Scene& s) {
            Hub = &s.CreateNode("Hub").AddComponent<RefGOManager>();
            Levels = &AddManager(s, *Hub, "Levels", &RefGOManager::LevelsMgr);
            Flow = &AddManager(s, *Hub, "Flow", &RefGOManager::GameStateMgr);
            Mixing = &AddManager(s, *Hub, "Mixing", &RefGOManager::RingMixingRulesMgr);
            Customization = &AddManager(s, *Hub, "Customization", &RefGOManager::CustomizationMgr);
            Customization->RingJellyTemplate = RingTemplate();
            Customization->DestinationGenericTemplate = DestinationTemplate();
            AddManager(s, *Hub, "RingEfx", &RefGOManager::RingEfxMgr);
            Destinations = &AddManager(s, *Hub, "Destinations", &RefGOManager::AllDestinationsMgr);
            AddManager(s, *Hub, "HUD", &RefGOManager::InGameHUDMgr);
            RulesUI = &AddManager(s, *Hub, "RulesUI", &RefGOManager::AllRulesUIMgr);
            Nux = &s.CreateNode("NUX");

            auto& audio = AddManager(s, *Hub, "Audio", &RefGOManager::AudioMgr);
            audio.WrongCollection = &AddSoundGroup(audio.GetNode(), "Wrong", &WrongSound);
            audio.MergeCollection = &AddSoundGroup(audio.GetNode(), "Merge", &MergeSound);
            audio.FlipCollection = &AddSoundGroup(audio.GetNode(), "Flip");
            audio.CollectedCollection = &AddSoundGroup(audio.GetNode(), "Collected");

            SceneNode& cameraNode = s.CreateNode("MainCamera");
            cameraNode.SetPosition({0.0f, 12.0f, 0.0f});
            cameraNode.SetEulerAngles({90.0f, 0.0f, 0.0f});
            MainCamera = &cameraNode.AddComponent<Camera>();

            Board = &AddManager(s, *Hub, "Board", &RefGOManager::RingsGridMgr);
            Hub->RingsGridCellTemplate = CellTemplate();
            // Bare paint effects, for the end-of-level sequence after a win.
            Hub->PaintExplosion = {"PaintExplosion", [](SceneNode&) {}};
            Hub->PaintBlastTemplate = {
                "PaintBlast", [](SceneNode& root) { root.AddComponent<PaintBlastManager>(); }};
            Hub->NUXContainer = Nux;
            Hub->UIFlowGraph = &s.GetUIFlowGraph();
            for (const std::string_view node :
                 {Constants::MsgGotoInGame, Constants::MsgGotoLevelComplete,
                  Constants::MsgPrepareForNext, Constants::MsgGotoLevelFailed}) {
                s.GetUIFlowGraph().AddNode(std::string(node), nullptr);
            }
            ConnectFlow(*Hub);
        });
        // Let every component start; the catalogue has no level groups here and
        // says so, the tests hand it its level.
        Driver.RunFrames(1);
        TheScene.GetLog().Clear();
    }
};

} // namespace tintrove::boardtest
