// Every tuning value of the game, fixed at build time. Durations are in
// seconds of scaled game time, lengths in world units unless noted. The two
// build switches come from the build (TINTROVE_ENABLE_STARS_SYSTEM and
// TINTROVE_ENABLE_STEPS_RESTRICTION) and are off when it says nothing.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <string_view>

#ifndef TINTROVE_ENABLE_STARS_SYSTEM
#define TINTROVE_ENABLE_STARS_SYSTEM 0
#endif
#ifndef TINTROVE_ENABLE_STEPS_RESTRICTION
#define TINTROVE_ENABLE_STEPS_RESTRICTION 0
#endif

namespace tintrove {

struct Constants {
    Constants() = delete;

    static constexpr float DestinationsObserveDuration = 1.0f;
    static constexpr bool UseFreeformMixing = false;
    static constexpr bool UsePerLevelRules = true;
    static constexpr int32_t RulesPopupDisplayMaxLevel = 10;
    static constexpr float RulesPopupDelay = 0.5f;
    static constexpr float PaintSplashYPos = 0.16f;
    static constexpr bool EnableStarsSystem = TINTROVE_ENABLE_STARS_SYSTEM != 0;
    static constexpr bool EnableStepsRestriction = TINTROVE_ENABLE_STEPS_RESTRICTION != 0;
    // Move limit = best + min(best / 2, this).
    static constexpr int32_t StepRestrictionExtraSteps = 10;

    // Authoring-time locations; nothing reads them during play.
    static constexpr std::string_view LevelsFolderPath = "Assets/Tintrove/Levels/";
    static constexpr std::string_view LevelsEditorPath = "Assets/Tintrove/Levels/Editor/";
    static constexpr std::string_view ColorsDBPath = "Assets/Tintrove/Levels/ColorsDB.txt";
    static constexpr std::string_view TargetsPath = "Assets/Tintrove/Levels/Images/InGame/";

    static constexpr float CameraInGameZOffset = 0.5f;
    static constexpr float CameraLevelCompleteZOffset = -1.0f;
    static constexpr bool UseFixedCameraDist = true;
    static constexpr float CameraMinFrustrumHeight = 11.0f;
    // Stepped per frame, not per second.
    static constexpr float CameraLerp = 0.05f;
    static constexpr float CameraLCTransitionDuration = 1.0f;

    // Screen pixels.
    static constexpr float MinSwipeDiff = 8.0f;
    static constexpr float SwipeThreshold = 16.0f;
    static constexpr float MaxAcceptableTouchDist = 3.0f;

    // Board sizes come from each level; this one is not read.
    static constexpr int32_t GridSize = 5;
    static constexpr float GridCellSize = 1.0f;
    static constexpr float DestinationXGap = 1.0f;
    static constexpr float DestinationZGap = 1.0f;
    static constexpr float DestinationZPadding = 0.2f;
    static constexpr float RingHeight = 0.22f;
    static constexpr float FlipParabolaHeight = 1.0f;
    static constexpr float CollectingFlipDuration = 0.16f;
    static constexpr float CollectingFlipGapDuration = 0.05f;
    static constexpr int32_t NumberOfRingsWithCollision = 2;
    // Degrees.
    static constexpr float WrongShakeAngle = 6.0f;
    static constexpr float RingMergePhase1Duration = 0.1f;
    static constexpr float RingMergePhase2Duration = 0.1f;
    static constexpr float RingMergePhase3Duration = 0.1f;
    static constexpr float MergeScale = 2.0f;
    static constexpr float BlastScale = 2.0f;
    static constexpr bool AdjustSpecular = false;
    static constexpr float SpecularSize = 0.1f;
    static constexpr float SpecularEdgeSmoothness = 0.897f;
    static constexpr bool EnableJigglyEffect = true;
    static constexpr bool EnableJigglyEffectForUI = true;
    static constexpr float JigglyEffectUpdateTime = 0.3f;
    // Stepped per frame, not per second.
    static constexpr float JigglyEffectStutter = 0.1f;
    static constexpr float JigglyEffectScale = 0.03f;
    static constexpr float NewRingSpawnDelay = 0.3f;
    static constexpr float NewRingPopoutDuration = 0.15f;
    static constexpr float NewRingSettleDuration = 0.05f;
    static constexpr float NewRingPopoutYStart = 0.0f;
    static constexpr float NewRingPopoutYEnd = 0.5f;
    static constexpr float NewRingPopoutStartScale = 0.0f;
    static constexpr float NewRingPopoutEndScale = 1.4f;
    static constexpr float UndoFlipDuration = 0.15f;
    static constexpr float UndoFlipGapDuration = 0.03f;
    // A range (min, max) from which each destination's smash delay is drawn.
    static constexpr Vec2 SmashInitialDelay{0.3f, 1.0f};
    static constexpr float SmashFlipDuration = 0.3f;
    static constexpr float SmashFlipGapDuration = 0.1f;
    static constexpr float SmashObserveDuration = 3.0f;
    static constexpr float RingSmashEndScale = 2.0f;
    static constexpr float RingSmashDuration = 0.3f;
    static constexpr float SmashStampScale = 1.6f;

    static constexpr float StarAppearDelay = 0.3f;
    static constexpr int32_t DefaultStarCount = 0;
    static constexpr float EachStarAnimDelay = 0.5f;
    static constexpr float EachStarAnimDuration = 0.2f;
    static constexpr int32_t CoinsFor1stStar = 5;
    static constexpr int32_t CoinsFor2ndStar = 10;
    static constexpr int32_t CoinsFor3rdStar = 15;
    static constexpr int32_t InitialCoinCount = 0;
    static constexpr float LCCoinExpandingDurationFactor = 0.2f;
    static constexpr float LCCoinExpandedDuration = 0.2f;
    static constexpr Vec2 LCCoinCollectDurationRange{0.2f, 1.0f};
    // UI units.
    static constexpr Vec2 LCCoinExpandDistanceRange{100.0f, 200.0f};
    static constexpr float LCCoinAnimCoolOffTime = 0.15f;
    static constexpr float HUDAproxYPos = 2.0f;

    // UI flow messages, which are also the names of the flow graph's nodes.
    static constexpr std::string_view MsgGotoInGame = "Goto InGame";
    static constexpr std::string_view MsgGotoLevelComplete = "Goto LevelComplete";
    static constexpr std::string_view MsgPrepareForNext = "Prepare for Next";
    static constexpr std::string_view MsgGotoLevelFailed = "Goto LevelFailed";

    // Stored-settings keys; {0} in the stars key is the level's id text
    // (core/LevelProgressKeys names every per-level key).
    static constexpr std::string_view PPLaunchCount = "pp_launch_count";
    static constexpr std::string_view PPLevelClearedKey = "pp_levels_cleared";
    static constexpr std::string_view PPNUXFinished = "pp_nux_finished";
    static constexpr std::string_view PPLvlStarsKeyFormat = "pp_level_{0}_stars";
    static constexpr std::string_view PPCoinsEarned = "pp_coins_earned";

    static constexpr bool EnableTakingScreenshots = true;
    static constexpr bool EditorDeleteStoredSettings = false;
    static constexpr bool ShowHandPointer = false;
    static constexpr bool TweakingRingMaterials = false;
    static constexpr bool ShowRecordStepsButton = false;
    static constexpr bool EnablePassiveStepsRecord = true;
};

} // namespace tintrove
