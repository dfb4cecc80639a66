// The catalogue's work: the interleaved play order over the level groups, the
// stored level index, the current level's record and the step counts the stars
// and the move limit are read from.
#include "core/LevelsManager.h"

#include "core/Constants.h"
#include "core/LevelPlayOrder.h"
#include "core/StoredProgressMigration.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tintrove {

namespace {

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

const std::string& LevelClearedKey() {
    static const std::string key(Constants::PPLevelClearedKey);
    return key;
}

} // namespace

LevelParseResult LevelsManager::LoadMetadata(std::string_view lvlMetaRaw) {
    return ParseLevelText(lvlMetaRaw);
}

std::string LevelsManager::GetLevelDataString(int32_t gridXSize, int32_t gridYSize,
                                              const LevelGrid& startData, const LevelGrid& endData,
                                              int32_t bestMoveCount,
                                              const std::vector<ColorMixingRule>& rules) {
    return WriteLevelText(gridXSize, gridYSize, startData, endData, bestMoveCount, rules);
}

std::string LevelsManager::GetLevelDataString(int32_t gridXSize, int32_t gridYSize,
                                              const LevelGrid& startData, const LevelGrid& endData,
                                              int32_t bestMoveCount,
                                              const std::vector<ColorMixingRuleColor32>& rules) {
    return WriteLevelText(gridXSize, gridYSize, startData, endData, bestMoveCount, rules);
}

// Rounds down: a best of 7 gives 21 / 2 = 10, and a best of 1 gives 1, the same as for three
// stars. The product is formed in 64 bits so that a large count is clamped, not wrapped.
int32_t LevelsManager::TwoStarStepCount(int32_t bestMovesCount) {
    return ClampToInt32(static_cast<int64_t>(bestMovesCount) * 3 / 2);
}

int32_t LevelsManager::StepsRestriction(int32_t bestMovesCount) {
    // Half the best count, rounded down, up to the constant: a best of 7 allows 7 + 3 = 10 moves
    // if the constant is at least 3.
    const int64_t extra =
        std::min<int64_t>(bestMovesCount / 2, Constants::StepRestrictionExtraSteps);
    return ClampToInt32(static_cast<int64_t>(bestMovesCount) + extra);
}

int32_t LevelsManager::GetCurBestStepsCount() const {
    // Without a record the count is 0, and so are both star thresholds derived from it.
    return CurLevelMetadata ? CurLevelMetadata->BestMovesCount : 0;
}

int32_t LevelsManager::Get3StarStepCount() const {
    return GetCurBestStepsCount();
}

int32_t LevelsManager::Get2StarStepCount() const {
    return TwoStarStepCount(GetCurBestStepsCount());
}

void LevelsManager::OnCreated() {
    if (SceneNode* button = RecordStepsButtonGO.Get()) {
        button->SetActive(false);
    }
    // The order of these steps matters: the ids are made from the play order, the migration needs
    // the ids, and resuming needs the number of levels in the play order.
    BuildPlayOrder();
    BuildLevelIds();
    MigrateStoredProgress(GetScene(), LevelIds, MaxLevelIdx);
    // FirstLevelIdx is a floor: with 41 there and 3 stored, play starts at 41.
    LevelReachedIdx = std::max(
        ResumeLevelIdx(GetScene().GetSettings().GetInt(LevelClearedKey(), 0)), FirstLevelIdx);
    SetCurLevelIdx(LevelReachedIdx);
}

// The game itself never stores an index outside 0 to MaxLevelIdx, so one that is
// comes from a damaged or edited file. Resuming at the last level keeps a
// player who has come far near the end, and nothing loops up to the stored value.
int32_t LevelsManager::ResumeLevelIdx(int32_t stored) {
    const std::string prefix = "Stored level index " + std::to_string(stored);
    if (stored < 0) {
        GetScene().GetLog().Error(prefix + " is below 0; resuming at level 1");
        return 0;
    }
    if (stored > MaxLevelIdx) {
        // With 30 levels this is 29, reported as level 30; an empty catalogue gives 0, not a
        // wrapped size.
        const auto last = static_cast<int32_t>(std::max<size_t>(LevelMetas.size(), 1) - 1);
        GetScene().GetLog().Error(prefix +
                                  " is beyond any level a game can reach; resuming at level " +
                                  std::to_string(last + 1) + ", the last of the play order");
        return last;
    }
    // May lie past the last level, since the order repeats: GetPlayOrderPosition brings it back
    // into range.
    return stored;
}

void LevelsManager::BuildPlayOrder() {
    LevelMetas.clear();
    std::vector<size_t> sizes;
    for (const LevelFilesPerStep& step : LevelMetasPerStep) {
        // Empty groups are listed too, so that a slot's Group still indexes LevelMetasPerStep.
        // Sizes 2, 1, 0, 1 play as the first levels of groups 0, 1 and 3, then the second of group
        // 0.
        sizes.push_back(step.LevelMetas.size());
    }
    for (const PlaySlot& slot : PlayOrderSlots(sizes)) {
        LevelMetas.push_back(LevelMetasPerStep[slot.Group].LevelMetas[slot.Index]);
    }
}

void LevelsManager::BuildLevelIds() {
    LevelIds.clear();
    std::set<LevelId> seen;
    for (const LevelFiles& files : LevelMetas) {
        LevelId id = files.Id.IsSet() ? files.Id : LevelId::Catalogue(files.LevelText.Name);
        std::string name = files.LevelText.Name;
        // The ending goes first because Catalogue cuts it only at the very end of a name, where
        // the copy's number will stand.
        if (name.ends_with(".txt")) {
            name.resize(name.size() - 4);
        }
        // Tries ~2, ~3 and so on until the id is new; the second Level_0003 becomes
        // "cat.Level_0003%7E2". The first in play order keeps the plain id, so reordering copies
        // swaps whose results are whose.
        for (int copy = 2; !seen.insert(id).second; ++copy) {
            GetScene().GetLog().Error("Level file name " + files.LevelText.Name +
                                      " is listed more than once; its copy " +
                                      std::to_string(copy) + " keeps results of its own");
            id = LevelId::Catalogue(name + "~" + std::to_string(copy));
        }
        LevelIds.push_back(std::move(id));
    }
}

LevelId LevelsManager::GetLevelId(int32_t lvlIdx) const {
    // The check is needed because the position is 0 for an empty catalogue, where there is no
    // entry to read.
    return LevelIds.empty() ? LevelId() : LevelIds[GetPlayOrderPosition(lvlIdx)];
}

std::string LevelsManager::DescribeCurLevel() const {
    if (IsSharedLevel) {
        return "the shared level";
    }
    return "level " + std::to_string(int64_t{CurLevelIdx} + 1);
}

size_t LevelsManager::GetPlayOrderPosition(int32_t lvlIdx) const {
    const auto count = static_cast<int64_t>(std::max<size_t>(LevelMetas.size(), 1));
    // The second modulo brings negative indices into range: with 30 levels, 45 gives 15 and -1
    // gives 29. A catalogue of one level gives 0 for any index.
    return static_cast<size_t>(((static_cast<int64_t>(lvlIdx) % count) + count) % count);
}

void LevelsManager::SetCurLevelIdx(int32_t lvlIdx) {
    // A level already loaded is kept. One that failed is tried again, and after a shared level the
    // record must be reloaded even for the same index, since PlaySharedLevel replaces it but
    // leaves CurLevelIdx alone.
    if (lvlIdx == CurLevelIdx && CurLevelMetadata && !IsSharedLevel) {
        return;
    }
    IsSharedLevel = false;
    CurLevelIdx = lvlIdx;
    CurLevelId = GetLevelId(lvlIdx);
    // Everything of the previous level is dropped before loading, so a failure below leaves a null
    // record and no old picture or move allowance.
    CurLevelMetadata.reset();
    CurLevelTargetSprite = {};
    CurAnimCtrl = {};
    CurStepsRestriction = 0;
    if (LevelMetas.empty()) {
        LevelLoadError = "the level catalogue holds no level";
        GetScene().GetLog().Error("Cannot load level " + std::to_string(lvlIdx + 1) + ": " +
                                  LevelLoadError);
        return;
    }
    const LevelFiles& files = LevelMetas[GetPlayOrderPosition(lvlIdx)];
    LevelParseResult parsed = LoadMetadata(files.LevelText.Text);
    if (!parsed.IsOk()) {
        LevelLoadError = files.LevelText.Name + ": " + DescribeLevelParseError(parsed.GetError());
        GetScene().GetLog().Error("Cannot load level " + std::to_string(lvlIdx + 1) + ": " +
                                  LevelLoadError);
        return;
    }
    LevelLoadError.clear();
    CurLevelMetadata = std::move(parsed.GetMetadata());
    CurLevelTargetSprite = files.TargetSprite;
    CurAnimCtrl = files.AnimCtrl;
    CurStepsRestriction = StepsRestriction(CurLevelMetadata->BestMovesCount);
}

void LevelsManager::StoreProgress(int32_t levelIdx) {
    // Never lowers the level reached: storing 4 after reaching 12 writes 12 again.
    LevelReachedIdx = std::max(LevelReachedIdx, levelIdx);
    StoredSetting::SetInt(GetScene(), LevelClearedKey(), LevelReachedIdx, "the level reached");
}

// In the play order the level after the current one is the level reached, so
// these store what they always did; after a level played again they keep it.
void LevelsManager::OnLevelComplete() {
    // CurLevelIdx still names the level played before the shared one, so without this check a
    // shared win would count as clearing it.
    if (!IsSharedLevel) {
        StoreProgress(CurLevelIdx + 1);
    }
}

// After a level played again or a shared one, play goes back to where the
// player was, not on from the level just won.
void LevelsManager::GotoNextLevel() {
    // Winning level index 4 again with 12 reached goes to 12. At the front, 12 leads to 13.
    SetCurLevelIdx(IsSharedLevel ? LevelReachedIdx : std::max(CurLevelIdx + 1, LevelReachedIdx));
    // Must follow the call above, which sets CurLevelIdx to the new level.
    StoreProgress(CurLevelIdx);
}

void LevelsManager::RestoreStoredProgress() {
    const int32_t stored = ResumeLevelIdx(GetScene().GetSettings().GetInt(LevelClearedKey(), 0));
    if (stored > LevelReachedIdx) {
        LevelReachedIdx = stored;
        // A shared level is left running; GotoNextLevel then leads to the raised index.
        if (!IsSharedLevel) {
            SetCurLevelIdx(LevelReachedIdx);
        }
    }
}

bool LevelsManager::PlayLevel(int32_t lvlIdx) {
    if (lvlIdx < 0 || lvlIdx > LevelReachedIdx) {
        GetScene().GetLog().Error("Cannot play level " + std::to_string(int64_t{lvlIdx} + 1) +
                                  ": it is not reached yet");
        return false;
    }
    // True means only that the index was accepted: if the level's text fails to load,
    // GetLevelMetadata returns null and GetLevelLoadError says why.
    SetCurLevelIdx(lvlIdx);
    return true;
}

void LevelsManager::PlaySharedLevel(LevelMetadata metadata, Sprite targetSprite, LevelId id) {
    IsSharedLevel = true;
    CurLevelId = std::move(id);
    LevelLoadError.clear();
    // Read before the record is moved from on the next line. CurLevelIdx and LevelReachedIdx stay
    // as they are, so GotoNextLevel can return to the level reached.
    CurStepsRestriction = StepsRestriction(metadata.BestMovesCount);
    CurLevelMetadata = std::move(metadata);
    CurLevelTargetSprite = std::move(targetSprite);
    CurAnimCtrl = {};
}

} // namespace tintrove
