// A level's best result: the first win sets it, only fewer moves replace it,
// each level keeps its own under its id, and a damaged stored value reads as none.
#include "progress/LevelBestMoves.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(LevelBestMovesTest, OnlyFewerMovesReplaceTheBest) {
    MemorySettingsStore store;
    Scene scene(store);
    const LevelId third = LevelId::Catalogue("Level_0003.txt");
    const LevelId fourth = LevelId::Catalogue("Level_0004.txt");
    EXPECT_EQ(LevelBestMoves::Key(third), "pp_level_cat.Level_0003_best");
    EXPECT_EQ(LevelBestMoves::Get(store, third), std::nullopt);
    struct Step {
        int32_t Won;
        int32_t Best;
    };
    for (const Step& step : {Step{7, 7}, Step{9, 7}, Step{7, 7}, Step{5, 5}, Step{0, 0}}) {
        LevelBestMoves::Record(scene, third, step.Won, "level 3");
        EXPECT_EQ(LevelBestMoves::Get(store, third), step.Best) << step.Won;
    }
    EXPECT_EQ(LevelBestMoves::Get(store, fourth), std::nullopt) << "each level keeps its own";

    store.SetInt(LevelBestMoves::Key(fourth), -2);
    EXPECT_EQ(LevelBestMoves::Get(store, fourth), std::nullopt);
    LevelBestMoves::Record(scene, fourth, 11, "level 4");
    EXPECT_EQ(store.GetInt(LevelBestMoves::Key(fourth)), 11);
    LevelBestMoves::Record(scene, LevelId(), 1, "no level"); // an unset id keeps nothing
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove
