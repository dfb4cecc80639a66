// The flow state machine: launch counting, start-up, the flow graph's messages
// and the level-complete and level-failed sequences.
#include "flow/GameStateManager.h"

#include "ads/AdsManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "core/StoredSetting.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "progress/AllStarsManager.h"
#include "progress/LCStarsManager.h"
#include "progress/LevelBestMoves.h"
#include "settings/AudioManager.h"
#include "settings/SettingsManager.h"
#include "settings/UtilsVibrate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>

namespace tintrove {

namespace {

// Above any screen's refresh rate, so the device's own limit decides; motions
// follow the clock, so a faster device only looks smoother.
constexpr int32_t TargetFrameRate = 300;

} // namespace

// Turns the zero-based index into a one-based name padded to four digits: 0 gives "Level_0001" and
// 12344 gives "Level_12345". The sum is made in 64 bits, so the largest index does not overflow.
std::string GameStateManager::GetLevelName(int32_t levelIdx) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%04lld", static_cast<long long>(levelIdx) + 1);
    return "Level_" + std::string(digits.data());
}

// Both limits are inclusive. With limits 10 and 15, 10 steps give 3 stars, 15 give 2 and 16 give
// 1; a finished level never rates 0.
int32_t GameStateManager::CalcStars(int32_t stepCount, int32_t threeStarStepCount,
                                    int32_t twoStarStepCount) {
    if (stepCount <= threeStarStepCount) {
        return 3;
    }
    return stepCount > twoStarStepCount ? 1 : 2;
}

// The step limit applies only while the stars system is off, whatever its own switch says.
bool GameStateManager::IsStepsRenstrictionEnabled() {
    return !Constants::EnableStarsSystem && Constants::EnableStepsRestriction;
}

// Launches are counted before anything else starts, so every start-up step of
// the other components already sees this launch included.
void GameStateManager::OnCreated() {
    SettingsStore& settings = GetScene().GetSettings();
    const std::string key(Constants::PPLaunchCount);
    if (settings.HasKey(key)) {
        // A damaged negative count starts over; a count at the top stays there.
        LaunchCount = std::max(settings.GetInt(key, 0), 0);
    }
    if (LaunchCount < std::numeric_limits<int32_t>::max()) {
        ++LaunchCount;
    }
    StoredSetting::SetInt(GetScene(), key, LaunchCount, "the launch count");
}

void GameStateManager::OnEnabled() {
    // Zero means not subscribed. The check keeps a repeated enable from subscribing twice, which
    // would handle a message twice; the callback holds this component's raw pointer, so OnDisabled
    // has to undo it.
    if (FlowSubscription == 0) {
        FlowSubscription = GetScene().GetUIFlowGraph().Subscribe(
            [this](const UIFlowMessage& message) { OnMessage(&message); });
    }
}

void GameStateManager::OnDisabled() {
    if (FlowSubscription != 0) {
        GetScene().GetUIFlowGraph().Unsubscribe(FlowSubscription);
        // Back to zero, or the next OnEnabled would take the old subscription as still live and
        // the component would stay deaf to the graph.
        FlowSubscription = 0;
    }
}

void GameStateManager::OnStarted() {
    Scene& scene = GetScene();
    scene.GetScreen().TargetFrameRate = TargetFrameRate;
    scene.GetScreen().NeverSleep = true;
    scene.GetAnalytics().Initialize();
    scene.GetSocialSdk().Initialize();
    ApplyRemoteConfigSettings();
}

void GameStateManager::ApplyRemoteConfigSettings() const {
    RefGOManager* hub = RGOM.Get();
    if (hub == nullptr) {
        return;
    }
    if (SceneNode* coinsView = hub->CoinsViewGO.Get()) {
        coinsView->SetActive(Constants::EnableStarsSystem);
    }
    if (InGameHUDManager* hud = hub->InGameHUDMgr.Get()) {
        hud->ApplyHUDSettings();
    }
}

void GameStateManager::OnMessage(const UIFlowMessage* message) {
    if (message == nullptr) {
        return;
    }
    const std::string& name = message->EventName;
    if (name == Constants::MsgGotoInGame) {
        // Entering the game while in it builds no board, unless a restart was asked for.
        const bool wasInGame = CurGameState == GameState::InGame;
        SetGameState(GameState::InGame);
        const bool restart = wasInGame && RestartOnEntry;
        RestartOnEntry = false;
        if (restart) {
            OnRetryButtonPressed();
        }
        RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Started, 0, !wasInGame || restart);
    } else if (name == Constants::MsgGotoLevelComplete) {
        if (RGOM && RGOM->LevelsMgr) {
            RGOM->LevelsMgr->OnLevelComplete();
        }
        if (CurGameState != GameState::LevelComplete) {
            CurGameState = GameState::LevelComplete;
        }
    } else if (name == Constants::MsgPrepareForNext) {
        if (RGOM && RGOM->LevelsMgr) {
            RGOM->LevelsMgr->GotoNextLevel();
        }
    } else if (name == Constants::MsgGotoLevelFailed) {
        if (CurGameState != GameState::LevelFailed) {
            CurGameState = GameState::LevelFailed;
        }
    }
}

// Starts a level only on a change into InGame; asking for the current state does nothing, which is
// why a restart during play goes through OnRetryButtonPressed.
void GameStateManager::SetGameState(GameState state) {
    if (state == CurGameState) {
        return;
    }
    if (state == GameState::InGame) {
        if (RGOM && RGOM->InGameMgr) {
            RGOM->InGameMgr->StartNewGame();
        } else {
            GetScene().GetLog().Error("Missing InGameManager to start level");
        }
    }
    // Set after StartNewGame, so code run by the level start still sees the previous state. It is
    // set even when the manager is missing.
    CurGameState = state;
}

int32_t GameStateManager::GetStepCount() const {
    return RGOM && RGOM->RingsGridMgr ? RGOM->RingsGridMgr->GetCurStepCount() : 0;
}

// The step count is the moves in the history, which no longer changes once the
// board is won, so the stars and the best result are those the screen shows.
// The win is raised here, once, for the stats and analytics.
void GameStateManager::StoreLevelWin() {
    RefGOManager* hub = RGOM.Get();
    if (IsWinStored || hub == nullptr || !hub->LevelsMgr) {
        return;
    }
    IsWinStored = true;
    LevelsManager& levels = *hub->LevelsMgr;
    const int32_t stepCount = GetStepCount();
    RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Won, stepCount);
    LastLevelStars = CalcStars(stepCount, levels.Get3StarStepCount(), levels.Get2StarStepCount());
    // Every level keeps its best under its own id, a shared one too.
    LevelBestMoves::Record(GetScene(), levels.GetCurLevelId(), stepCount,
                           levels.DescribeCurLevel());
    // A shared level is no level of the play order: no stars of it are stored.
    if (!levels.IsPlayingSharedLevel()) {
        if constexpr (Constants::EnableStarsSystem) {
            // A scene without the stars' keeper (a test scene) stores none.
            if (AllStarsManager* stars = hub->AllStarsMgr.Get()) {
                stars->StoreWin(levels.GetCurLevelIdx(), LastLevelStars);
            }
        }
    }
    levels.OnLevelComplete();
}

void GameStateManager::GotoLevelComplete() {
    // Stored already when the board was won, unless the screen comes another way.
    StoreLevelWin();
    RefGOManager* hub = RGOM.Get();
    if (hub != nullptr && hub->LevelsMgr) {
        if (LCStarsManager* lcStars = hub->LCStarsMgr.Get()) {
            lcStars->OnLevelComplete(LastLevelStars);
        }
    }
    GoToFlowNode(std::string(Constants::MsgGotoLevelComplete));
    if (hub != nullptr && hub->AudioMgr) {
        hub->AudioMgr->PlayLevelCompleteAudio();
    }
    UtilsVibrate::Vibrate(GetScene(), HapticKind::Success);
    if (hub != nullptr && hub->AdsMgr) {
        hub->AdsMgr->TryShowInterstitialAD();
    }
}

void GameStateManager::GotoLevelFailed() {
    RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Lost, GetStepCount());
    GoToFlowNode(std::string(Constants::MsgGotoLevelFailed));
    UtilsVibrate::Vibrate(GetScene(), HapticKind::Failure);
    if (RGOM && RGOM->AdsMgr) {
        RGOM->AdsMgr->TryShowInterstitialAD();
    }
}

// Only asks for the node; the level advances in OnMessage when the graph's message arrives.
void GameStateManager::OnNextLevelButtonPressed() {
    GoToFlowNode(std::string(Constants::MsgPrepareForNext));
}

// The graph answers with "Goto InGame", which restarts the level just won: its
// index has not moved, while the stored progress already points past it.
void GameStateManager::OnLCRetryButtonPressed() {
    GoToFlowNode(std::string(Constants::MsgGotoInGame));
}

// Restarts directly, bypassing the graph and SetGameState, so CurGameState does not change and no
// Start event is sent from here.
void GameStateManager::OnRetryButtonPressed() {
    if (RGOM && RGOM->InGameMgr) {
        RGOM->InGameMgr->StartNewGame();
    } else {
        GetScene().GetLog().Error("Missing InGameManager to start level");
    }
}

// Entering the game while in it starts no level, so the flow is asked to
// start it again as it enters; without a flow graph that hears it, the level
// starts again here all the same.
void GameStateManager::StartCurrentLevel() {
    RestartOnEntry = CurGameState == GameState::InGame;
    GoToFlowNode(std::string(Constants::MsgGotoInGame));
    if (RestartOnEntry) {
        RestartOnEntry = false;
        OnRetryButtonPressed();
    }
}

// Music is silenced and play frozen while an advertisement covers the game.
void GameStateManager::PrepreForADs() {
    if (RGOM && RGOM->SettingsMgr) {
        RGOM->SettingsMgr->MuteMusicVolume();
    }
    GetScene().GetClock().SetTimeScale(0.0f);
}

void GameStateManager::PrepreForPostADs() {
    // Sets normal speed rather than the scale found before the advertisement, and calls are not
    // counted: one call here ends any number of PrepreForADs calls.
    GetScene().GetClock().SetTimeScale(1.0f);
    if (RGOM && RGOM->SettingsMgr) {
        RGOM->SettingsMgr->ApplyMusicVolume();
    }
}

// Without the flow graph the game cannot leave the level, so the missing node is
// reported rather than skipped silently.
void GameStateManager::GoToFlowNode(const std::string& name) {
    // The graph comes from the hub, while OnEnabled subscribes to the scene's; OnMessage hears the
    // result of this move only if both are the same graph.
    tintrove::UIFlowGraph* graph = RGOM ? RGOM->UIFlowGraph : nullptr;
    if (graph == nullptr) {
        GetScene().GetLog().Error("Missing UI flow graph for " + name);
        return;
    }
    // A refused move is logged and not returned to the caller, so GotoLevelComplete, for one,
    // still goes on to its sound, vibration and advertisement.
    if (!graph->GoTo(name)) {
        GetScene().GetLog().Error("Missing UI flow node " + name);
    }
}

} // namespace tintrove
