// The catalogue: builds the play order from the level groups, restores the
// level reached from the stored settings, loads the current level's record,
// picture and animation, and derives the star thresholds and move allowance
// from the level's best move count.
#pragma once

#include "core/ColorMixingRule.h"
#include "core/ColorMixingRuleColor32.h"
#include "core/LevelFiles.h"
#include "core/LevelId.h"
#include "core/LevelMetadata.h"
#include "core/LevelText.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class RefGOManager;

class LevelsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    std::vector<LevelFilesPerStep> LevelMetasPerStep;
    Ref<SceneNode> RecordStepsButtonGO;
    std::vector<LevelFiles> LevelMetas;
    int32_t CurLevelIdx = -1;
    AnimationClipSet CurAnimCtrl;
    Sprite CurLevelTargetSprite;
    std::optional<LevelMetadata> CurLevelMetadata;
    int32_t CurStepsRestriction = 0;
    // The level index the catalogue's first level stands at: 0 for the game;
    // a tool that plays one level of the shipped set on its own gives that
    // level's place, so it is numbered and named as a player sees it.
    int32_t FirstLevelIdx = 0;

    // The level text reader and writer (for the catalogue and level tools).
    static LevelParseResult LoadMetadata(std::string_view lvlMetaRaw);
    static std::string GetLevelDataString(int32_t gridXSize, int32_t gridYSize,
                                          const LevelGrid& startData, const LevelGrid& endData,
                                          int32_t bestMoveCount,
                                          const std::vector<ColorMixingRule>& rules);
    static std::string GetLevelDataString(int32_t gridXSize, int32_t gridYSize,
                                          const LevelGrid& startData, const LevelGrid& endData,
                                          int32_t bestMoveCount,
                                          const std::vector<ColorMixingRuleColor32>& rules);

    int32_t GetCurLevelIdx() const { return CurLevelIdx; }
    // The place in the play order (0 to its size - 1) of a level index: past
    // the last level the order starts again while the index keeps growing.
    size_t GetPlayOrderPosition(int32_t lvlIdx) const;
    // The id of the level a level index plays (unset for an empty catalogue),
    // and of the level being played, a shared one included. Results are kept
    // under it.
    LevelId GetLevelId(int32_t lvlIdx) const;
    const LevelId& GetCurLevelId() const { return CurLevelId; }
    // How messages name the level being played: "level 6", "the shared level".
    std::string DescribeCurLevel() const;
    // The current record, or null when the current level failed to load.
    const LevelMetadata* GetLevelMetadata() const {
        return CurLevelMetadata ? &*CurLevelMetadata : nullptr;
    }
    const Sprite& GetLevelTargetSprite() const { return CurLevelTargetSprite; }
    const AnimationClipSet& GetAnimCtrl() const { return CurAnimCtrl; }
    int32_t GetCurBestStepsCount() const;
    int32_t GetCurStepsRestriction() const { return CurStepsRestriction; }
    int32_t Get3StarStepCount() const;
    int32_t Get2StarStepCount() const;

    // Why the current level could not be loaded ("" when it loaded), naming its file.
    const std::string& GetLevelLoadError() const { return LevelLoadError; }

    // Completion stores the level after this one, and moving on goes to it,
    // but neither ever goes back behind the level the player has reached.
    void OnLevelComplete();
    void GotoNextLevel();

    // The level index at which play resumes: the first level not yet cleared.
    int32_t GetLevelReachedIdx() const { return LevelReachedIdx; }
    // Takes up a level reached that the stored settings hold beyond this one
    // (a progress backup was merged in): play resumes there. Never goes back.
    void RestoreStoredProgress();
    // Plays a level up to the one reached again, from the level map; nothing
    // is stored until it is won. False (with an error line) for a level not
    // reached yet.
    bool PlayLevel(int32_t lvlIdx);
    // Plays a level that is not in the play order (from a share code): its
    // completion stores nothing, and moving on returns to the level reached.
    void PlaySharedLevel(LevelMetadata metadata, Sprite targetSprite, LevelId id);
    bool IsPlayingSharedLevel() const { return IsSharedLevel; }
    // The record-steps button's action; recording happens in the level tools.
    void RecordBestMoveSteps() {}

    // The highest level index a game can reach: a level a minute, eight hours
    // a day, for about six years. A stored index above it is damage; it also
    // bounds what grows with the level reached, such as the list of stars.
    static constexpr int32_t MaxLevelIdx = 999'999;

    // The thresholds for a best move count b: three stars at b, two at b * 3 / 2,
    // and the move allowance b + min(b / 2, StepRestrictionExtraSteps).
    static int32_t TwoStarStepCount(int32_t bestMovesCount);
    static int32_t StepsRestriction(int32_t bestMovesCount);

protected:
    void OnCreated() override;

private:
    void BuildPlayOrder();
    // Every entry's id, from its level file's name; a second entry of the same
    // name would share its results, so it is reported and told apart.
    void BuildLevelIds();
    // The index to resume at for a stored one: below 0 the first level, above
    // MaxLevelIdx the last of the play order, each with an error line.
    int32_t ResumeLevelIdx(int32_t stored);
    void SetCurLevelIdx(int32_t lvlIdx);
    void StoreProgress(int32_t levelIdx);

    std::string LevelLoadError;
    int32_t LevelReachedIdx = 0;
    bool IsSharedLevel = false;
    std::vector<LevelId> LevelIds; // one per entry of LevelMetas
    LevelId CurLevelId;
};

} // namespace tintrove
