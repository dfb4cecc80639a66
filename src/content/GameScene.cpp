// Builds the whole game scene: the managers under one root wired to the hub,
// the sound groups and music, the camera, and the canvas with every screen and
// the flow graph's nodes.
#include "content/GameScene.h"

#include "ads/AdsInitializer.h"
#include "ads/AdsManager.h"
#include "board/RingMixingRulesManager.h"
#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "board/RingsGridShortcutsManager.h"
#include "content/AdsScreen.h"
#include "content/BackupScreen.h"
#include "content/FirstPlayGuide.h"
#include "content/GameLooks.h"
#include "content/GameTemplates.h"
#include "content/HintScreen.h"
#include "content/HudScreen.h"
#include "content/LevelCompleteScreen.h"
#include "content/LevelFailedScreen.h"
#include "content/LevelMapScreen.h"
#include "content/MusicDucking.h"
#include "content/RewardsUi.h"
#include "content/RulesScreen.h"
#include "content/SaveErrorNotice.h"
#include "content/ScreenParts.h"
#include "content/SettingsScreen.h"
#include "content/StandCounts.h"
#include "content/StatsScreen.h"
#include "content/SymbolsQuestion.h"
#include "content/TargetPicture.h"
#include "core/AllColorNamesManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "core/UtilsEasing.h"
#include "daily/DailyLevel.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/DailyLevelManager.h"
#include "flow/FlowConnections.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameHintManager.h"
#include "flow/InGameManager.h"
#include "flow/InGameWinnableUIManager.h"
#include "flow/LevelAnalyticsManager.h"
#include "flow/LevelEndSkipManager.h"
#include "flow/LevelLoadErrorUIManager.h"
#include "flow/SharedLevelManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Camera.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UIRect.h"
#include "progress/AllCoinsManager.h"
#include "progress/AllStarsManager.h"
#include "progress/LevelStatsManager.h"
#include "rings/CustomizationManager.h"
#include "rings/RingEfxManager.h"
#include "scene/AnimatedButton.h"
#include "settings/AudioCollectionManager.h"
#include "settings/AudioManager.h"
#include "settings/SaveErrorUIManager.h"
#include "settings/SettingsManager.h"
#include "settings/SymbolsQuestionUIManager.h"

#include <cmath>
#include <string>
#include <tuple>

namespace tintrove {

namespace {

// A manager on its own node under the managers' root, with the hub set.
template <class T> T& AddManager(SceneNode& managers, RefGOManager& hub, const char* name) {
    // T needs an RGOM field that takes the hub's address. It is set only after the part is
    // constructed, so a constructor cannot use the hub yet.
    T& manager = managers.CreateChild(name).AddComponent<T>();
    manager.RGOM = &hub;
    return manager;
}

// How much a sound changes from one play to the next, so that a run of the
// same event never sounds mechanical; musical sounds keep their tuning.
struct Variation {
    // Both default to zero, and Exact relies on that.
    float Pitch = 0.0f;
    float Gain = 0.0f;
};
// Tuned has a fifth of Knock's pitch change, 0.01 against 0.05, because a shift in pitch is heard
// sooner in a musical sound than in a knock.
constexpr Variation Knock{0.05f, 0.15f};
constexpr Variation Tuned{0.01f, 0.1f};
constexpr Variation Exact{};

// Sets only the clip and the variation. Looping, panning and playing on start are left as the
// source has them, so the music below sets up its own sources instead.
AudioSource& AddSource(SceneNode& node, const std::shared_ptr<const AudioClip>& clip,
                       Variation variation) {
    AudioSource& source = node.AddComponent<AudioSource>();
    source.Clip = clip;
    source.PitchVariation = variation.Pitch;
    source.GainVariation = variation.Gain;
    return source;
}

// A sound group: `count` sources of the same clip under one node.
AudioCollectionManager& AddSoundGroup(SceneNode& parent, const char* name,
                                      const std::shared_ptr<const AudioClip>& clip, int count,
                                      float coolOff, Variation variation) {
    // With the name Flip and a count of 4 the children are Flip0 to Flip3, all given the same
    // clip. The group's node itself gets no source here.
    SceneNode& group = parent.CreateChild(name);
    for (int i = 0; i < count; ++i) {
        AddSource(group.CreateChild(std::string(name) + std::to_string(i)), clip, variation);
    }
    // The collection is handed no list of its sources; they are already children of its node when
    // it is added, and the music's ducking finds them the same way.
    AudioCollectionManager& collection = group.AddComponent<AudioCollectionManager>();
    collection.CoolOffTime = coolOff;
    return collection;
}

// Plain pointers to nodes that live in the scene. BuildUi sets every field before it returns, and
// BuildGameScene dereferences each of them without a test, so a new field must be filled there
// too.
struct Screens {
    SceneNode* MainMenu = nullptr;
    SceneNode* InGame = nullptr;
    SceneNode* LevelComplete = nullptr;
    SceneNode* LevelFailed = nullptr;
    SceneNode* LevelLoadError = nullptr;
    SceneNode* LevelMap = nullptr;
    SceneNode* Stats = nullptr;
    SceneNode* Backup = nullptr;
};

// The hint's two managers, which the HUD's parts report to.
struct HintManagers {
    // References, so both managers must exist before BuildUi is called.
    InGameHintManager& Hint;
    InGameWinnableUIManager& Winnable;
};

// Builds the screens in the order they lie over one another, the later ones on top, so moving a
// call changes what covers what. The hub must already hold the levels manager and the HUD manager,
// which are dereferenced here. In return this puts the canvas and the first-play guide into the
// hub, and gives managers made earlier the labels and popups they could not have had before the
// canvas existed.
Screens BuildUi(Scene& scene, RefGOManager& hub, GameStateManager& flow,
                LevelLoadErrorUIManager& loadErrors, SaveErrorUIManager& saveErrors,
                SharedLevelManager& sharedLevels, DailyLevelManager& dailyLevel,
                LevelStatsManager& stats, const SoundBank& sounds, const HintManagers& hints) {
    SceneNode& canvasNode = scene.CreateNode("MainCanvas");
    canvasNode.AddComponent<UIRect>().Stretch();
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    // The whole 1080 x 1920 layout shows on any screen, turned on its side on
    // a landscape one; a taller or wider screen gives the screens more room.
    canvas.Expand = true;
    canvas.TurnsWithScreen = true;
    // BuildGameScene walks down from this canvas at the end to give the buttons their click sound.
    hub.MainCanvas = &canvas;
    canvasNode.AddComponent<UIInputSystem>();
    // The click handlers capture the graph object, not this local name, so they stay valid after
    // BuildUi returns. The graph comes from the scene and has to outlive the buttons.
    UIFlowGraph& graph = scene.GetUIFlowGraph();

    // The title above the buttons; side by side on a landscape screen.
    Screens screens;
    // The node InSafeArea returns is the one that counts as the menu from here on: the graph shows
    // it, and the gear and the symbols question are added to it.
    SceneNode& menu = ScreenParts::InSafeArea(ScreenParts::FullPanel(canvasNode, "MainMenu"));
    ScreenParts::Landscape(
        ScreenParts::Label(menu, "Title", {0.5f, 0.7f}, {0.0f, 0.0f}, "Tintrove", 140.0f).GetNode(),
        {0.3f, 0.5f}, {0.0f, 0.0f}, {900.0f, 196.0f});
    // The portrait column hangs on one anchor at 0.35 of the height. With centred boxes, Play
    // reaches from 90 to -90 and Levels starts at -155, so 65 units lie between them. The lowest
    // part, the code notice, ends at -620; on a 1920 high layout the anchor is at 672, which
    // leaves 52 above the bottom edge.
    Button& play = ScreenParts::PlainButton(menu, "Play", {0.5f, 0.35f}, {0.0f, 0.0f},
                                            {520.0f, 180.0f}, "Play");
    // The name must be the same one BuildGameScene registers with AddNode for the HUD.
    play.AddOnClick([&graph] { graph.GoTo(std::string(Constants::MsgGotoInGame)); });
    // The landscape column is tight. With centred boxes, Play at 245 spans 155 to 335, and the row
    // above it at 410 starts at 340, only 5 units higher. Below, Levels ends its top edge at 135,
    // Paste code at -45 and the notice at -210. A taller button here means moving its neighbours.
    ScreenParts::Landscape(play.GetNode(), {0.72f, 0.5f}, {0.0f, 245.0f}, {520.0f, 180.0f});
    Button& levels = ScreenParts::PlainButton(menu, "Levels", {0.5f, 0.35f}, {0.0f, -230.0f},
                                              {440.0f, 150.0f}, "Levels");
    levels.AddOnClick([&graph] { graph.GoTo(FlowNodes::LevelMap); });
    ScreenParts::Landscape(levels.GetNode(), {0.72f, 0.5f}, {0.0f, 60.0f}, {440.0f, 150.0f});
    // Stats and Backup side by side above Play (the top row of the column in
    // landscape).
    Button& statsButton = ScreenParts::PlainButton(menu, "Stats", {0.5f, 0.35f}, {-230.0f, 250.0f},
                                                   {400.0f, 140.0f}, "Stats");
    statsButton.AddOnClick([&graph] { graph.GoTo(FlowNodes::Stats); });
    // The pair is 430 apart here and 460 in portrait. At 400 wide each, the gap between them
    // shrinks from 60 units to 30.
    ScreenParts::Landscape(statsButton.GetNode(), {0.72f, 0.5f}, {-215.0f, 410.0f},
                           {400.0f, 140.0f});
    Button& backup = ScreenParts::PlainButton(menu, "Backup", {0.5f, 0.35f}, {230.0f, 250.0f},
                                              {400.0f, 140.0f}, "Backup");
    backup.AddOnClick([&graph] { graph.GoTo(FlowNodes::Backup); });
    ScreenParts::Landscape(backup.GetNode(), {0.72f, 0.5f}, {215.0f, 410.0f}, {400.0f, 140.0f});
    // The day's level, above Stats and Backup; under the title in landscape.
    Ref<DailyLevelManager> dailyRef = &dailyLevel;
    Button& dailyButton = ScreenParts::PlainButton(menu, "Daily", {0.5f, 0.35f}, {0.0f, 420.0f},
                                                   {440.0f, 140.0f}, "Daily");
    // Unlike Play, Levels, Stats and Backup, this button names no graph node. The manager decides
    // what a press leads to.
    dailyButton.AddOnClick([dailyRef] {
        if (DailyLevelManager* target = dailyRef.Get()) {
            target->OnDailyButtonPressed();
        }
    });
    // The title's box reaches 98 below the shared anchor and this button's top is at -130, so 32
    // units stay between them.
    ScreenParts::Landscape(dailyButton.GetNode(), {0.3f, 0.5f}, {0.0f, -200.0f}, {440.0f, 140.0f});
    Ref<SharedLevelManager> sharedRef = &sharedLevels;
    Button& paste = ScreenParts::PlainButton(menu, "PasteCode", {0.5f, 0.35f}, {0.0f, -410.0f},
                                             {440.0f, 140.0f}, "Paste code");
    paste.AddOnClick([sharedRef] {
        if (SharedLevelManager* target = sharedRef.Get()) {
            target->OnPasteButtonPressed();
        }
    });
    ScreenParts::Landscape(paste.GetNode(), {0.72f, 0.5f}, {0.0f, -115.0f}, {440.0f, 140.0f});
    TextLabel& codeNotice =
        ScreenParts::Label(menu, "CodeNotice", {0.5f, 0.35f}, {0.0f, -560.0f}, "", 40.0f);
    codeNotice.GetNode().GetComponent<UIRect>()->SizeDelta = {940.0f, 120.0f};
    ScreenParts::Landscape(codeNotice.GetNode(), {0.72f, 0.5f}, {0.0f, -270.0f}, {940.0f, 120.0f});
    codeNotice.GetNode().SetActive(false);
    // The manager is made before the canvas, so its label can only be handed over here. The label
    // starts empty and switched off.
    sharedLevels.NoticeText = &codeNotice;
    screens.MainMenu = &menu;

    SceneNode& hud = ScreenParts::FullPanel(canvasNode, "InGameHUD");
    // The HUD comes before the guide because it holds the GuideFloor node the guide stands on. The
    // rules button it returns is kept for the popup, which is built much later so that it lies
    // over the screens.
    Button& rulesButton = BuildHudScreen(hud, hub, hints.Hint);
    // GuideFloor is looked up by name and dereferenced at once, so the HUD has to keep a child of
    // that name with a UIRect on it.
    hub.NUXContainer =
        &BuildFirstPlayGuide(hud, hub, *hud.Find("GuideFloor")->GetComponent<UIRect>());
    // The board makes room for the guide while it shows.
    if (InGameManager* camera = hub.InGameMgr.Get()) {
        // This reads the guide back from the hub, so it must follow the assignment above.
        camera->BoardKeepOutGOs.emplace_back(hub.NUXContainer.Get());
    }
    BuildHintScreen(hud, hub, hints.Hint, hints.Winnable);
    screens.InGame = &hud;

    screens.LevelComplete = &BuildLevelCompleteScreen(canvasNode, hub, flow, sounds);

    screens.LevelFailed = &BuildLevelFailedScreen(canvasNode, graph);
    screens.LevelLoadError = &BuildLevelLoadErrorScreen(canvasNode, graph, loadErrors);
    screens.LevelMap = &BuildLevelMapScreen(canvasNode, hub, graph);
    screens.Stats = &BuildStatsScreen(canvasNode, stats, *hub.LevelsMgr, graph);
    screens.Backup = &BuildBackupScreen(canvasNode, hub, graph);
    BuildSaveErrorNotice(canvasNode, saveErrors);

    // Over every screen: the coins in flight, the rules popup, the settings and
    // the advertisements.
    BuildCoinPanelAndFlights(canvasNode, hub);
    BuildRulesPopup(canvasNode, hub, rulesButton);
    // The hub's rules manager is read only after the popup is built, then passed on to the HUD
    // manager, which was made before the canvas.
    hub.InGameHUDMgr->AllRulesUIMgr = hub.AllRulesUIMgr;
    // Stays null when the hub has no settings manager; the loop over the covering screens then
    // passes it by.
    SceneNode* settingsScreen = nullptr;
    if (SettingsManager* settings = hub.SettingsMgr.Get()) {
        settingsScreen = &BuildSettingsScreen(canvasNode, *settings);
        // The gear stands in the same corner on the menu and in play; the
        // coin panel of the stars build has the other one.
        for (SceneNode* screen : {&menu, &hud}) {
            // The anchor (0, 1) is the parent's top left corner, and the offset goes 110 to the
            // right and 110 down from it.
            AddSettingsButton(*screen, *settingsScreen, {0.0f, 1.0f}, {110.0f, -110.0f});
        }
    }
    // Has to come before the lookup below, which finds the interstitial by its path under the
    // canvas.
    BuildAdsPlaceholders(canvasNode);
    // The board takes no touch while one of these lies over it.
    if (RingsGridManager* board = hub.RingsGridMgr.Get()) {
        // Find gives null when no node has that path, and such an entry is skipped. Renaming
        // either node on the path would therefore let touches through to the board without any
        // error.
        for (SceneNode* screen : {settingsScreen, canvasNode.Find("Advertisements/Interstitial")}) {
            if (screen != nullptr) {
                board->GetSwipeReader().AddCoveringScreen(*screen);
            }
        }
    }
    return screens;
}

} // namespace

// Makes the parts inside the scene's build callback, in the order they need one another: camera,
// hub, managers, then the canvas and the graph's nodes. The callback fills refs as it goes, with
// pointers to parts that live in the scene, so they are good only as long as those parts are.
GameSceneRefs BuildGameScene(Scene& scene, const GameData& data, const SoundBank& sounds) {
    GameSceneRefs refs;
    scene.Build([&](Scene& s) {
        // The camera stands away from the origin: its direction to the board
        // becomes the in-game view direction.
        SceneNode& cameraNode = s.CreateNode("Main Camera");
        // The position comes before LookAt, which needs it to work out the direction. From 10 up
        // and 6.5 back, the camera looks down at about 57 degrees to the horizontal from about
        // 11.9 units away.
        cameraNode.SetPosition({0.0f, 10.0f, -6.5f});
        cameraNode.LookAt(Vec3::Zero());
        Camera& camera = cameraNode.AddComponent<Camera>();
        camera.FieldOfView = 40.0f;
        AddGameEnvironment(cameraNode);
        // The same colour text goes to AllColorNamesManager further down, so symbols and colour
        // names come from one list. The symbols part is handed to the settings once they exist.
        ColorSymbols& symbols = AddColorSymbols(cameraNode, data.ColorsDB.Text);
        refs.MainCamera = &camera;

        SceneNode& managers = s.CreateNode("Managers");
        // The hub comes first because the managers keep its address. Its fields fill up one by one
        // below, so a manager cannot count on finding another there until the whole build is done.
        RefGOManager& hub = managers.AddComponent<RefGOManager>();
        refs.Hub = &hub;
        hub.UIFlowGraph = &s.GetUIFlowGraph();
        hub.RingsGridCellTemplate = MakeCellTemplate();
        hub.PaintExplosion = MakePaintExplosionTemplate();
        hub.PaintBlastTemplate = MakePaintBlastTemplate();

        GameStateManager& flow = AddManager<GameStateManager>(managers, hub, "GameStateManager");
        hub.GameStateMgr = &flow;
        LevelsManager& levels = AddManager<LevelsManager>(managers, hub, "LevelsManager");
        // The catalogue and the first level go in long before BuildUi, which gives this manager to
        // the level map and the stats screen.
        levels.LevelMetasPerStep = data.Catalogue.Groups;
        levels.FirstLevelIdx = data.FirstLevelIdx;
        hub.LevelsMgr = &levels;
        CustomizationManager& customization =
            AddManager<CustomizationManager>(managers, hub, "CustomizationManager");
        customization.RingJellyTemplate = MakeRingTemplate();
        customization.DestinationGenericTemplate = MakeDestinationTemplate();
        hub.CustomizationMgr = &customization;

        // The board and the destinations stand on nodes of their own beside the managers' root, so
        // AddManager does not fit and the hub is set by hand.
        SceneNode& boardNode = s.CreateNode("Board");
        RingsGridManager& board = boardNode.AddComponent<RingsGridManager>();
        board.RGOM = &hub;
        hub.RingsGridMgr = &board;
        AllDestinationsManager& destinations =
            s.CreateNode("Destinations").AddComponent<AllDestinationsManager>();
        destinations.RGOM = &hub;
        hub.AllDestinationsMgr = &destinations;
        // Shares the destinations' node, and follows both parts it reads from.
        StandCountsManager& standCounts =
            destinations.GetNode().AddComponent<StandCountsManager>();
        standCounts.Board = &board;
        standCounts.AllDestinations = &destinations;

        InGameManager& inGame = AddManager<InGameManager>(managers, hub, "InGameManager");
        inGame.MainCamera = &camera;
        hub.InGameMgr = &inGame;
        hub.TargetImageMgr = &BuildTargetPicture(s, hub);
        hub.AllStarsMgr = &AddManager<AllStarsManager>(managers, hub, "AllStarsManager");
        hub.AllCoinsMgr = &AddManager<AllCoinsManager>(managers, hub, "AllCoinsManager");
        hub.InGameHUDMgr = &AddManager<InGameHUDManager>(managers, hub, "InGameHUDManager");
        hub.RingMixingRulesMgr =
            &AddManager<RingMixingRulesManager>(managers, hub, "RingMixingRulesManager");
        RingEfxManager& effects =
            managers.CreateChild("RingEfxManager").AddComponent<RingEfxManager>();
        hub.RingEfxMgr = &effects;
        AllColorNamesManager& names =
            managers.CreateChild("AllColorNamesManager").AddComponent<AllColorNamesManager>();
        names.ColorsDBText = data.ColorsDB;
        hub.AllColorNamesMgr = &names;
        hub.AdsMgr = &AddManager<AdsManager>(managers, hub, "AdsManager");
        managers.CreateChild("AdsInitializer").AddComponent<AdsInitializer>();

        SceneNode& audioNode = managers.CreateChild("AudioManager");
        AudioManager& audio = audioNode.AddComponent<AudioManager>();
        // The two numbers are the count of sources and the cool-off. A flip gets four sources and
        // a short cool-off of 0.03, since flips follow each other fast; a wrong move gets one
        // source and 0.2.
        audio.FlipCollection = &AddSoundGroup(audioNode, "Flip", sounds.Flip, 4, 0.03f, Knock);
        audio.WrongCollection = &AddSoundGroup(audioNode, "Wrong", sounds.Wrong, 1, 0.2f, Knock);
        audio.CollectedCollection =
            &AddSoundGroup(audioNode, "Collected", sounds.Collected, 2, 0.0f, Tuned);
        audio.CoinCollectCollection =
            &AddSoundGroup(audioNode, "CoinCollect", sounds.CoinCollect, 3, 0.05f, Tuned);
        audio.MergeCollection = &AddSoundGroup(audioNode, "Merge", sounds.Merge, 2, 0.05f, Knock);
        // Rings of several destinations land together at the level's end.
        audio.SplatCollection = &AddSoundGroup(audioNode, "Splat", sounds.Splat, 6, 0.03f, Knock);
        // The reveal and the fanfare have one source each, no cool-off and no variation.
        audio.RevealCollection = &AddSoundGroup(audioNode, "Reveal", sounds.Reveal, 1, 0.0f, Exact);
        audio.LevelCompleteCollection =
            &AddSoundGroup(audioNode, "LevelComplete", sounds.LevelComplete, 1, 0.0f, Exact);
        hub.AudioMgr = &audio;

        SettingsManager& settings =
            managers.CreateChild("SettingsManager").AddComponent<SettingsManager>();
        // The music in stereo: its two sides start together hard left and
        // hard right, and step back under the reveal and the fanfare.
        SceneNode& musicNode = managers.CreateChild("Music");
        MusicDucking& ducking = musicNode.AddComponent<MusicDucking>();
        // The two sides differ only in clip and pan. Any other setting has to be the same for
        // both, or they would drift apart in time or loudness.
        for (const auto& [side, clip, pan] :
             {std::tuple{"Left", sounds.MusicLeft, -1.0f},
              std::tuple{"Right", sounds.MusicRight, 1.0f}}) {
            AudioSource& music = musicNode.CreateChild(side).AddComponent<AudioSource>();
            music.Clip = clip;
            music.Loop = true;
            // The music leaves the listener's volume out of account, and the settings get its
            // sources in a list of their own instead.
            music.IgnoreListenerVolume = true;
            music.PlayOnStart = true;
            music.SetPan(pan);
            settings.Musics.emplace_back(&music);
            // Both sides belong in both lists. If one were left out, only the other would change
            // in level and the sound would lean to one side.
            ducking.Musics.emplace_back(&music);
        }
        // The level's end leads: the rings' splats on the picture, its
        // reveal and the fanfare.
        for (AudioCollectionManager* lead :
             {audio.SplatCollection.Get(), audio.RevealCollection.Get(),
              audio.LevelCompleteCollection.Get()}) {
            if (lead != nullptr) {
                // The sources sit on the children of each group's node, so the search starts
                // there. With the counts above it finds 6 splats, 1 reveal and 1 fanfare, 8 leads
                // in all; the groups must therefore be complete before this loop.
                for (AudioSource* source : lead->GetNode().GetComponentsInChildren<AudioSource>()) {
                    ducking.Leads.emplace_back(source);
                }
            }
        }
        settings.SymbolsView = &symbols;
        hub.SettingsMgr = &settings;

        // The board's chances and the hint: the analysis reads the board at
        // rest and searches it off the frame; the HUD shows what it learns.
        RingsGridAnalysisManager& analysis = managers.CreateChild("RingsGridAnalysisManager")
                                                 .AddComponent<RingsGridAnalysisManager>();
        // The analysis gets the board, the levels and the destinations directly rather than
        // through the hub. The hint and the winnable display below both read from this one
        // analysis.
        analysis.RingsGridMgr = &board;
        analysis.LevelsMgr = &levels;
        analysis.AllDestinationsMgr = &destinations;
        refs.Analysis = &analysis;
        InGameHintManager& hint =
            managers.CreateChild("InGameHintManager").AddComponent<InGameHintManager>();
        hint.AnalysisMgr = &analysis;
        hint.RingsGridMgr = &board;
        hint.LevelsMgr = &levels;
        hint.MainCamera = &camera;
        refs.Hint = &hint;
        InGameWinnableUIManager& winnable =
            managers.CreateChild("InGameWinnableUIManager").AddComponent<InGameWinnableUIManager>();
        winnable.AnalysisMgr = &analysis;
        // No one keeps a reference to the shortcuts; the board is all they are given.
        managers.CreateChild("RingsGridShortcutsManager")
            .AddComponent<RingsGridShortcutsManager>()
            .RingsGridMgr = &board;

        LevelLoadErrorUIManager& loadErrors =
            AddManager<LevelLoadErrorUIManager>(managers, hub, "LevelLoadErrorUIManager");
        SaveErrorUIManager& saveErrors =
            managers.CreateChild("SaveErrorUIManager").AddComponent<SaveErrorUIManager>();
        SharedLevelManager& sharedLevels =
            AddManager<SharedLevelManager>(managers, hub, "SharedLevelManager");
        hub.LevelEndSkipMgr =
            &AddManager<LevelEndSkipManager>(managers, hub, "LevelEndSkipManager");
        refs.SharedLevels = &sharedLevels;
        DailyLevelManager& dailyLevel =
            AddManager<DailyLevelManager>(managers, hub, "DailyLevelManager");
        std::string madeAheadError;
        // On success the parsed levels are moved into the manager. On failure the result is empty,
        // MadeAhead stays as it was constructed, the reason goes to the log and the rest of the
        // scene is still built.
        if (std::optional<std::vector<LevelMetadata>> madeAhead =
                ParseMadeAheadLevels(data.DailyMadeAhead, madeAheadError)) {
            dailyLevel.MadeAhead = std::move(*madeAhead);
        } else {
            s.GetLog().Error("Levels/DailyMadeAhead.txt: " + madeAheadError);
        }
        // The level events and who hears them.
        LevelEventStream& levelEvents =
            managers.CreateChild("LevelEvents").AddComponent<LevelEventStream>();
        // One stream serves everyone: the hint, the shared levels, the analytics and the stats are
        // given the same address below. The hub's level and flow managers are already in place by
        // now.
        ConnectLevelEvents(hub, levelEvents);
        refs.LevelEvents = &levelEvents;
        hint.LevelEvents = &levelEvents;
        sharedLevels.LevelEvents = &levelEvents;
        managers.CreateChild("LevelAnalyticsManager")
            .AddComponent<LevelAnalyticsManager>()
            .LevelEvents = &levelEvents;
        LevelStatsManager& stats =
            managers.CreateChild("LevelStatsManager").AddComponent<LevelStatsManager>();
        // The stats take the stream and the levels before BuildUi, since the stats screen is built
        // on this manager.
        stats.LevelEvents = &levelEvents;
        stats.LevelsMgr = &levels;
        refs.Stats = &stats;
        // Comes this late because the screens take references to the managers above. From here on
        // the hub also holds the canvas and the guide.
        const Screens screens = BuildUi(s, hub, flow, loadErrors, saveErrors, sharedLevels,
                                        dailyLevel, stats, sounds, {hint, winnable});
        // The first start asks about the symbols over the menu, above its gear.
        SymbolsQuestionUIManager& question = managers.CreateChild("SymbolsQuestionUIManager")
                                                 .AddComponent<SymbolsQuestionUIManager>();
        question.Settings = &settings;
        // Needs the menu node from BuildUi, and the question has its settings by then.
        BuildSymbolsQuestion(*screens.MainMenu, question);
        // Waits for BuildUi so that the hub it is given already has what the screens added.
        ConnectFlow(hub);
        // Every button of every screen clicks.
        AudioSource& click = AddSource(audioNode.CreateChild("ButtonClick"), sounds.Click, Knock);
        // The walk comes after the screens and the symbols question, so the buttons of both are in
        // the tree; one added later would get no click from here. All of them share a single
        // source, which hangs under the audio node.
        for (Button* button : hub.MainCanvas->GetNode().GetComponentsInChildren<Button>(true)) {
            button->ClickAudio = &click;
        }
        UIFlowGraph& graph = s.GetUIFlowGraph();
        // Each name must match the one passed to GoTo elsewhere, such as by the menu's buttons.
        graph.AddNode(FlowNodes::MainMenu, screens.MainMenu);
        graph.AddNode(std::string(Constants::MsgGotoInGame), screens.InGame);
        graph.AddNode(std::string(Constants::MsgGotoLevelComplete), screens.LevelComplete);
        // This node has no screen, only a name to go on to: the in-game node follows it.
        graph.AddNode(std::string(Constants::MsgPrepareForNext), nullptr,
                      std::string(Constants::MsgGotoInGame));
        graph.AddNode(std::string(Constants::MsgGotoLevelFailed), screens.LevelFailed);
        graph.AddNode(FlowNodes::LevelLoadError, screens.LevelLoadError);
        graph.AddNode(FlowNodes::LevelMap, screens.LevelMap);
        graph.AddNode(FlowNodes::Stats, screens.Stats);
        graph.AddNode(FlowNodes::Backup, screens.Backup);
        // Only the menu shows at start; the graph is entered once the parts exist.
        screens.InGame->SetActive(false);
        screens.LevelComplete->SetActive(false);
        screens.LevelFailed->SetActive(false);
        screens.LevelLoadError->SetActive(false);
        screens.LevelMap->SetActive(false);
        screens.Stats->SetActive(false);
        // Seven screens are switched off here, each one the graph knows except the menu. A new
        // screen needs its line here as well as its AddNode.
        screens.Backup->SetActive(false);
    });
    // Runs after the callback, when the menu's node is registered and the other screens are off.
    scene.GetUIFlowGraph().GoTo(FlowNodes::MainMenu);
    return refs;
}

} // namespace tintrove
