#include "content/GameScene.h"

#include "ads/AdsInitializer.h"
#include "ads/AdsManager.h"
#include "board/RingMixingRulesManager.h"
#include "board/RingsGridManager.h"
#include "content/GameRenderAssets.h"
#include "content/GameTemplates.h"
#include "core/AllColorNamesManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameManager.h"
#include "flow/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Camera.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UIRect.h"
#include "progress/AllCoinsManager.h"
#include "progress/AllStarsManager.h"
#include "progress/LCAllCoinsManager.h"
#include "progress/LCStarsManager.h"
#include "rings/CustomizationManager.h"
#include "rings/RingEfxManager.h"
#include "settings/AudioCollectionManager.h"
#include "settings/AudioManager.h"
#include "settings/SettingsManager.h"

#include <cmath>
#include <string>

namespace tintrove {

namespace {

// A manager on its own node under the managers' root, with the hub set.
template <class T> T& AddManager(SceneNode& managers, RefGOManager& hub, const char* name) {
    T& manager = managers.CreateChild(name).AddComponent<T>();
    manager.RGOM = &hub;
    return manager;
}

// A sound group: `count` sources of the same clip under one node.
AudioCollectionManager& AddSoundGroup(SceneNode& parent, const char* name,
                                      const std::shared_ptr<const AudioClip>& clip, int count,
                                      float coolOff) {
    SceneNode& group = parent.CreateChild(name);
    for (int i = 0; i < count; ++i) {
        group.CreateChild(std::string(name) + std::to_string(i)).AddComponent<AudioSource>().Clip =
            clip;
    }
    AudioCollectionManager& collection = group.AddComponent<AudioCollectionManager>();
    collection.CoolOffTime = coolOff;
    return collection;
}

// A UI element: a rectangle placed by anchors, pivot, position and size.
SceneNode& AddPanel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& panel = parent.CreateChild(name);
    UIRect& rect = panel.AddComponent<UIRect>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return panel;
}

SceneNode& AddScreen(SceneNode& canvas, const char* name) {
    SceneNode& screen = canvas.CreateChild(name);
    screen.AddComponent<UIRect>().Stretch();
    return screen;
}

TextLabel& AddLabel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position,
                    const std::string& text, float fontSize) {
    SceneNode& node = AddPanel(parent, name, anchor, position, {900.0f, fontSize * 1.4f});
    TextLabel& label = node.AddComponent<TextLabel>();
    label.Text = text;
    label.FontSize = fontSize;
    label.Color = {0.22f, 0.2f, 0.26f, 1.0f};
    return label;
}

Button& AddButton(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const std::string& caption) {
    SceneNode& node = AddPanel(parent, name, anchor, position, size);
    UIImage& face = node.AddComponent<UIImage>();
    face.Color = {0.98f, 0.72f, 0.33f, 1.0f};
    face.Image.Name = SpriteNames::ButtonRound;
    AddLabel(node, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, caption, 56.0f).Color =
        ColorRGBA::White();
    // A quick squash and spring back under the finger.
    node.AddComponent<StateAnimator>().Clips[UIInputSystem::PressedTrigger] = {
        0.18f, false, [](SceneNode& pressed, float time) {
            const float t = time / 0.18f;
            const float scale = 1.0f - 0.08f * std::sin(t * 3.14159265f);
            pressed.SetLocalScale({scale, scale, 1.0f});
        }};
    return node.AddComponent<Button>();
}

struct Screens {
    SceneNode* MainMenu = nullptr;
    SceneNode* InGame = nullptr;
    SceneNode* LevelComplete = nullptr;
    SceneNode* LevelFailed = nullptr;
};

Screens BuildUi(Scene& scene, RefGOManager& hub, RingsGridManager& board, GameStateManager& flow) {
    SceneNode& canvasNode = scene.CreateNode("MainCanvas");
    canvasNode.AddComponent<UIRect>().Stretch();
    hub.MainCanvas = &canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<UIInputSystem>();
    UIFlowGraph& graph = scene.GetUIFlowGraph();

    Screens screens;
    SceneNode& menu = AddScreen(canvasNode, "MainMenu");
    AddLabel(menu, "Title", {0.5f, 0.7f}, {0.0f, 0.0f}, "Tintrove", 140.0f);
    AddButton(menu, "Play", {0.5f, 0.35f}, {0.0f, 0.0f}, {520.0f, 180.0f}, "Play")
        .AddOnClick([&graph] { graph.GoTo(std::string(Constants::MsgGotoInGame)); });
    screens.MainMenu = &menu;

    SceneNode& hud = AddScreen(canvasNode, "InGameHUD");
    hub.LevelText = &AddLabel(hud, "LevelText", {0.5f, 1.0f}, {0.0f, -170.0f}, "1", 96.0f);
    SceneNode& resetPanel =
        AddPanel(hud, "ResetPanel", {0.5f, 0.0f}, {0.0f, 330.0f}, {1000.0f, 200.0f});
    Ref<RingsGridManager> boardRef = &board;
    AddButton(resetPanel, "Reset", {0.2f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f}, "Reset")
        .AddOnClick([boardRef] {
            if (RingsGridManager* target = boardRef.Get()) {
                target->PerfromReset();
            }
        });
    AddButton(resetPanel, "Undo", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f}, "Undo")
        .AddOnClick([boardRef] {
            if (RingsGridManager* target = boardRef.Get()) {
                target->PerformUndo();
            }
        });
    AddButton(resetPanel, "Rules", {0.8f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f}, "Rules");
    SceneNode& coins =
        AddPanel(hud, "CoinsView", {1.0f, 1.0f}, {-170.0f, -170.0f}, {260.0f, 110.0f});
    hub.CoinImg = &AddPanel(coins, "CoinImg", {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f})
                       .AddComponent<UIImage>();
    hub.CoinsViewGO = &coins;
    SceneNode& guide =
        AddPanel(hud, "FirstPlayGuide", {0.5f, 0.5f}, {0.0f, -420.0f}, {900.0f, 160.0f});
    AddLabel(guide, "Hint", {0.5f, 0.5f}, {0.0f, 0.0f}, "Swipe a ring onto its neighbour", 64.0f);
    hub.NUXContainer = &guide;
    AddPanel(hud, "Banner", {0.5f, 0.0f}, {0.0f, 75.0f}, {1080.0f, 150.0f});
    screens.InGame = &hud;

    SceneNode& complete = AddScreen(canvasNode, "LevelComplete");
    AddLabel(complete, "Title", {0.5f, 0.8f}, {0.0f, 0.0f}, "Level complete!", 110.0f);
    Ref<GameStateManager> flowRef = &flow;
    Button& next =
        AddButton(complete, "Next", {0.5f, 0.22f}, {0.0f, 0.0f}, {560.0f, 180.0f}, "Next");
    next.AddOnClick([flowRef] {
        if (GameStateManager* target = flowRef.Get()) {
            target->OnNextLevelButtonPressed();
        }
    });
    hub.LCNextLevelBtn = &next;
    Button& retry =
        AddButton(complete, "Retry", {0.5f, 0.1f}, {0.0f, 0.0f}, {400.0f, 140.0f}, "Retry");
    retry.AddOnClick([flowRef] {
        if (GameStateManager* target = flowRef.Get()) {
            target->OnLCRetryButtonPressed();
        }
    });
    hub.LCRetryBtn = &retry;
    screens.LevelComplete = &complete;

    SceneNode& failed = AddScreen(canvasNode, "LevelFailed");
    AddLabel(failed, "Title", {0.5f, 0.7f}, {0.0f, 0.0f}, "Out of moves", 110.0f);
    AddButton(failed, "Retry", {0.5f, 0.3f}, {0.0f, 0.0f}, {520.0f, 180.0f}, "Retry")
        .AddOnClick([&graph] { graph.GoTo(std::string(Constants::MsgGotoInGame)); });
    screens.LevelFailed = &failed;
    return screens;
}

} // namespace

GameSceneRefs BuildGameScene(Scene& scene, const GameData& data, const SoundBank& sounds) {
    GameSceneRefs refs;
    scene.Build([&](Scene& s) {
        // The camera stands away from the origin: its direction to the board
        // becomes the in-game view direction.
        SceneNode& cameraNode = s.CreateNode("Main Camera");
        cameraNode.SetPosition({0.0f, 10.0f, -6.5f});
        cameraNode.LookAt(Vec3::Zero());
        Camera& camera = cameraNode.AddComponent<Camera>();
        camera.FieldOfView = 40.0f;
        refs.MainCamera = &camera;

        SceneNode& managers = s.CreateNode("Managers");
        RefGOManager& hub = managers.AddComponent<RefGOManager>();
        refs.Hub = &hub;
        hub.UIFlowGraph = &s.GetUIFlowGraph();
        hub.RingsGridCellTemplate = MakeCellTemplate();
        hub.PaintExplosion = MakePaintExplosionTemplate();
        hub.PaintBlastTemplate = MakePaintBlastTemplate();

        GameStateManager& flow = AddManager<GameStateManager>(managers, hub, "GameStateManager");
        hub.GameStateMgr = &flow;
        LevelsManager& levels = AddManager<LevelsManager>(managers, hub, "LevelsManager");
        levels.LevelMetasPerStep = data.Catalogue.Groups;
        hub.LevelsMgr = &levels;
        CustomizationManager& customization =
            AddManager<CustomizationManager>(managers, hub, "CustomizationManager");
        customization.RingJellyTemplate = MakeRingTemplate();
        customization.DestinationGenericTemplate = MakeDestinationTemplate();
        hub.CustomizationMgr = &customization;

        SceneNode& boardNode = s.CreateNode("Board");
        RingsGridManager& board = boardNode.AddComponent<RingsGridManager>();
        board.RGOM = &hub;
        hub.RingsGridMgr = &board;
        AllDestinationsManager& destinations =
            s.CreateNode("Destinations").AddComponent<AllDestinationsManager>();
        destinations.RGOM = &hub;
        hub.AllDestinationsMgr = &destinations;

        InGameManager& inGame = AddManager<InGameManager>(managers, hub, "InGameManager");
        inGame.MainCamera = &camera;
        hub.InGameMgr = &inGame;
        hub.TargetImageMgr = &AddManager<TargetImageManager>(managers, hub, "TargetImageManager");
        hub.AllStarsMgr = &AddManager<AllStarsManager>(managers, hub, "AllStarsManager");
        hub.AllCoinsMgr = &AddManager<AllCoinsManager>(managers, hub, "AllCoinsManager");
        hub.LCAllCoinsMgr = &AddManager<LCAllCoinsManager>(managers, hub, "LCAllCoinsManager");
        hub.LCStarsMgr = &AddManager<LCStarsManager>(managers, hub, "LCStarsManager");
        hub.InGameHUDMgr = &AddManager<InGameHUDManager>(managers, hub, "InGameHUDManager");
        hub.RingMixingRulesMgr =
            &AddManager<RingMixingRulesManager>(managers, hub, "RingMixingRulesManager");
        RingEfxManager& effects =
            managers.CreateChild("RingEfxManager").AddComponent<RingEfxManager>();
        hub.RingEfxMgr = &effects;
        hub.AllRulesUIMgr = &AddManager<AllRulesUIManager>(managers, hub, "AllRulesUIManager");
        AllColorNamesManager& names =
            managers.CreateChild("AllColorNamesManager").AddComponent<AllColorNamesManager>();
        names.ColorsDBText = data.ColorsDB;
        hub.AllColorNamesMgr = &names;
        hub.AdsMgr = &AddManager<AdsManager>(managers, hub, "AdsManager");
        managers.CreateChild("AdsInitializer").AddComponent<AdsInitializer>();

        SceneNode& audioNode = managers.CreateChild("AudioManager");
        AudioManager& audio = audioNode.AddComponent<AudioManager>();
        audio.FlipCollection = &AddSoundGroup(audioNode, "Flip", sounds.Flip, 4, 0.03f);
        audio.WrongCollection = &AddSoundGroup(audioNode, "Wrong", sounds.Wrong, 1, 0.2f);
        audio.CollectedCollection =
            &AddSoundGroup(audioNode, "Collected", sounds.Collected, 2, 0.0f);
        audio.CoinCollectCollection =
            &AddSoundGroup(audioNode, "CoinCollect", sounds.CoinCollect, 3, 0.05f);
        audio.MergeCollection = &AddSoundGroup(audioNode, "Merge", sounds.Merge, 2, 0.05f);
        hub.AudioMgr = &audio;

        SettingsManager& settings =
            managers.CreateChild("SettingsManager").AddComponent<SettingsManager>();
        AudioSource& music = managers.CreateChild("Music").AddComponent<AudioSource>();
        music.Clip = sounds.Music;
        music.Loop = true;
        music.IgnoreListenerVolume = true;
        music.PlayOnStart = true;
        settings.Musics.emplace_back(&music);
        hub.SettingsMgr = &settings;

        const Screens screens = BuildUi(s, hub, board, flow);
        UIFlowGraph& graph = s.GetUIFlowGraph();
        graph.AddNode(FlowNodes::MainMenu, screens.MainMenu);
        graph.AddNode(std::string(Constants::MsgGotoInGame), screens.InGame);
        graph.AddNode(std::string(Constants::MsgGotoLevelComplete), screens.LevelComplete);
        graph.AddNode(std::string(Constants::MsgPrepareForNext), nullptr,
                      std::string(Constants::MsgGotoInGame));
        graph.AddNode(std::string(Constants::MsgGotoLevelFailed), screens.LevelFailed);
        // Only the menu shows at start; the graph is entered once the parts exist.
        screens.InGame->SetActive(false);
        screens.LevelComplete->SetActive(false);
        screens.LevelFailed->SetActive(false);
    });
    scene.GetUIFlowGraph().GoTo(FlowNodes::MainMenu);
    return refs;
}

} // namespace tintrove
