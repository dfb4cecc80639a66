// A small game scene for the flow's tests: the hub, a catalogue of one level
// group, the flow graph with its four named nodes, the main camera, the flow
// managers and the collaborators the level sequences call.
#pragma once

#include "../support/GameTestScene.h"
#include "ads/AdsManager.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/FlowConnections.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameManager.h"
#include "flow/LevelAnalyticsManager.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UIElements.h"
#include "progress/LCStarsManager.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"
#include "settings/SettingsManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

// Builds a playable scene in the constructor, so that a test starts from a wired and started game
// and changes just the detail it is about. The options shape the generated level texts and the
// camera; the managers hang on one hub, the flow and the level events are connected from that hub,
// and the graph gets its nodes before the first frame runs. Tests then move the graph or call a
// manager directly and read the outcome from the scene, its analytics or the caller's store. The
// plain pointers refer to objects made in the scene and last no longer than those.
struct FlowSceneOptions {
    // Multiplied by the fixed 2 passed for the level text, so the default 5 gives a board of 10
    // cells.
    int32_t GridXSize = 5;
    // Written into every level's text as its best count. With 10, up to 10 moves earn three stars,
    // 11 to 15 two, and 16 or more one.
    int32_t BestMovesCount = 10;
    // Levels in the one group; the next-level loop wraps past the last.
    int32_t LevelCount = 1;
    Vec3 CameraPosition{0.0f, 8.0f, -6.0f};
    float FieldOfView = 60.0f;
};

class FlowTestScene {
public:
    // Declared ahead of the driver, which takes it in its initializer: members are built in this
    // order.
    Scene World;
    HeadlessDriver Driver{World};
    RefGOManager* Hub = nullptr;
    GameStateManager* GameStateMgr = nullptr;
    InGameManager* InGameMgr = nullptr;
    RingsGridManager* RingsGridMgr = nullptr;
    LevelsManager* LevelsMgr = nullptr;
    InGameHUDManager* HUDMgr = nullptr;
    AllRulesUIManager* RulesUIMgr = nullptr;
    TargetImageManager* TargetImageMgr = nullptr;
    LCStarsManager* LCStarsMgr = nullptr;
    SettingsManager* SettingsMgr = nullptr;
    AdsManager* AdsMgr = nullptr;
    AudioSource* Music = nullptr;
    Camera* MainCamera = nullptr;
    TextLabel* LevelText = nullptr;
    LevelEventStream* Events = nullptr;
    SceneNode* CoinsView = nullptr;
    SceneNode* InGameScreen = nullptr;
    SceneNode* LevelCompleteScreen = nullptr;
    SceneNode* LevelFailedScreen = nullptr;

    // The board's cells, in order; empty before the first level start.
    std::vector<RingsGridCellManager*> Cells() const {
        // Looked up afresh on each call, because a restart replaces the cells and a list taken
        // earlier would then hold dead pointers.
        return RingsGridMgr->GetNode().GetComponentsInChildren<RingsGridCellManager>();
    }

    explicit FlowTestScene(SettingsStore& store, FlowSceneOptions options = {}) : World(store) {
        World.Build([&](Scene& scene) {
            Hub = &scene.CreateNode("Hub").AddComponent<RefGOManager>();

            SceneNode& cameraNode = scene.CreateNode("Camera");
            cameraNode.SetPosition(options.CameraPosition);
            // Aimed after it is placed, since the direction to the origin depends on the position.
            cameraNode.LookAt(Vec3::Zero());
            MainCamera = &cameraNode.AddComponent<Camera>();
            MainCamera->FieldOfView = options.FieldOfView;

            LevelsMgr = &testsupport::AddManager(scene, *Hub, "Levels", &RefGOManager::LevelsMgr);
            LevelFilesPerStep group;
            // The levels differ just in file name, level0.txt, level1.txt and so on; tests tell
            // them apart by index and label.
            for (int32_t i = 0; i < options.LevelCount; ++i) {
                LevelFiles files;
                files.LevelText = {
                    "level" + std::to_string(i) + ".txt",
                    testsupport::OneColourLevelText(options.GridXSize, 2, options.BestMovesCount)};
                group.LevelMetas.push_back(files);
            }
            LevelsMgr->LevelMetasPerStep = {group};

            RingsGridMgr =
                &testsupport::AddManager(scene, *Hub, "Board", &RefGOManager::RingsGridMgr);
            testsupport::AddManager(scene, *Hub, "Customization", &RefGOManager::CustomizationMgr)
                .RingJellyTemplate = testsupport::RingTemplate();

            GameStateMgr =
                &testsupport::AddManager(scene, *Hub, "GameState", &RefGOManager::GameStateMgr);
            InGameMgr = &testsupport::AddManager(scene, *Hub, "InGame", &RefGOManager::InGameMgr);
            HUDMgr = &testsupport::AddManager(scene, *Hub, "HUD", &RefGOManager::InGameHUDMgr);
            RulesUIMgr =
                &testsupport::AddManager(scene, *Hub, "RulesUI", &RefGOManager::AllRulesUIMgr);
            TargetImageMgr =
                &testsupport::AddManager(scene, *Hub, "TargetImage", &RefGOManager::TargetImageMgr);
            LCStarsMgr =
                &testsupport::AddManager(scene, *Hub, "LCStars", &RefGOManager::LCStarsMgr);
            SettingsMgr =
                &testsupport::AddManager(scene, *Hub, "Settings", &RefGOManager::SettingsMgr);
            Music = &SettingsMgr->GetNode().AddComponent<AudioSource>();
            SettingsMgr->Musics = {Music};
            AdsMgr = &testsupport::AddManager(scene, *Hub, "Ads", &RefGOManager::AdsMgr);

            LevelText = &scene.CreateNode("LevelText").AddComponent<TextLabel>();
            CoinsView = &scene.CreateNode("CoinsView");
            InGameScreen = &scene.CreateNode("InGameScreen");
            LevelCompleteScreen = &scene.CreateNode("LevelCompleteScreen");
            LevelFailedScreen = &scene.CreateNode("LevelFailedScreen");

            Hub->RingsGridCellTemplate = testsupport::CellTemplate();
            Hub->UIFlowGraph = &scene.GetUIFlowGraph();
            Hub->LevelText = LevelText;
            Hub->CoinsViewGO = CoinsView;
            // Takes only the hub, so the managers, the graph and the views are put there first.
            ConnectFlow(*Hub);
            Events = &scene.CreateNode("LevelEvents").AddComponent<LevelEventStream>();
            ConnectLevelEvents(*Hub, *Events);
            scene.CreateNode("Analytics").AddComponent<LevelAnalyticsManager>().LevelEvents =
                Events;

            UIFlowGraph& graph = scene.GetUIFlowGraph();
            graph.AddNode(std::string(Constants::MsgGotoInGame), InGameScreen);
            graph.AddNode(std::string(Constants::MsgGotoLevelComplete), LevelCompleteScreen);
            // Has no screen of its own and names the node to go on to: one move here advances the
            // level, then starts it through "Goto InGame".
            graph.AddNode(std::string(Constants::MsgPrepareForNext), nullptr,
                          std::string(Constants::MsgGotoInGame));
            graph.AddNode(std::string(Constants::MsgGotoLevelFailed), LevelFailedScreen);
        });
        // Runs once Build is done, so no component starts in a half-wired scene, and the launch is
        // already counted when the constructor returns.
        Driver.RunFrames(1); // every component starts
    }

    // Asks the scene's own graph, not the hub's pointer to it, so a move does not depend on a
    // pointer that a test may clear.
    void GoTo(std::string_view node) { World.GetUIFlowGraph().GoTo(std::string(node)); }

    // Keeps the order of reporting and any repeats, so a level started twice gives its name twice;
    // empty when no event has that status.
    std::vector<std::string> EventNames(ProgressionStatus status) {
        std::vector<std::string> names;
        for (const ProgressionEvent& event : World.GetAnalytics().GetEvents()) {
            if (event.Status == status) {
                names.push_back(event.Name);
            }
        }
        return names;
    }
};

} // namespace tintrove
