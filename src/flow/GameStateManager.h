// The game's flow state machine: counts launches, prepares the device and the
// services at start-up, turns the UI flow graph's messages into state changes
// and level starts, and runs the level-complete and level-failed sequences.
// It raises the level's started, won and lost events; analytics hears them.
#pragma once

#include "core/LevelEvents.h"
#include "hub/GameFlow.h"
#include "hub/GameState.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UIFlowGraph.h"

#include <cstdint>
#include <string>

namespace tintrove {

class RefGOManager;

class GameStateManager : public Component, public GameFlow {
public:
    Ref<RefGOManager> RGOM;
    Ref<LevelEventStream> LevelEvents;
    GameState CurGameState = GameState::MainMenu;
    int32_t LaunchCount = 0;
    // Stars the last win earned (0 before any), for tools to read.
    int32_t LastLevelStars = 0;
    // The win of the level in play is stored; cleared as a level starts.
    bool IsWinStored = false;

    void SetGameState(GameState state);
    GameState GetGameState() const override { return CurGameState; }

    // Stores the win of the level in play, once, and raises it as a level
    // event: the level reached, its best result and, with stars built in, its stars. Called the
    // moment the board is won, so a player who leaves while the picture is revealed keeps the win;
    // the level-complete screen that follows stores nothing again.
    void StoreLevelWin();
    // A level starts: its win is still to be stored.
    void OnLevelStarted() { IsWinStored = false; }

    void GotoLevelComplete() override;
    void GotoLevelFailed() override;

    void OnNextLevelButtonPressed();
    void OnLCRetryButtonPressed();
    void OnRetryButtonPressed();
    // Plays the current level from any screen: the flow graph enters the game,
    // and a level already in progress starts again.
    void StartCurrentLevel();

    // The move limit exists only in the build without stars.
    static bool IsStepsRenstrictionEnabled();

    void PrepreForADs();
    void PrepreForPostADs();

    // Shows the coin panel and the HUD's displays that the build switches ask for.
    void ApplyRemoteConfigSettings() const;

    void OnMessage(const UIFlowMessage* message);

    // The name levels are reported under: "Level_" and the level number
    // (index + 1) with at least four digits.
    static std::string GetLevelName(int32_t levelIdx);
    // Stars for a finished level: 3 within the best count, 2 within the two-star
    // count, 1 beyond it.
    static int32_t CalcStars(int32_t stepCount, int32_t threeStarStepCount,
                             int32_t twoStarStepCount);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    int32_t GetStepCount() const;
    void GoToFlowNode(const std::string& name);

    int FlowSubscription = 0;
    // StartCurrentLevel asked for the level in progress to start again as the
    // flow enters the game.
    bool RestartOnEntry = false;
};

} // namespace tintrove
