// A level's best result: the first win sets it, only fewer moves replace it,
// and a damaged stored value reads as none.
#include "progress/LevelBestMoves.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(LevelBestMovesTest, OnlyFewerMovesReplaceTheBest) {
    MemorySettingsStore store;
    Scene scene(store);
    EXPECT_EQ(LevelBestMoves::Key(12), "pp_level_12_best");
    EXPECT_EQ(LevelBestMoves::Get(store, 3), std::nullopt);
    struct Step {
        int32_t Won;
        int32_t Best;
    };
    for (const Step& step : {Step{7, 7}, Step{9, 7}, Step{7, 7}, Step{5, 5}, Step{0, 0}}) {
        LevelBestMoves::Record(scene, 3, step.Won);
        EXPECT_EQ(LevelBestMoves::Get(store, 3), step.Best) << step.Won;
    }
    EXPECT_EQ(LevelBestMoves::Get(store, 4), std::nullopt) << "each level keeps its own";

    store.SetInt("pp_level_4_best", -2);
    EXPECT_EQ(LevelBestMoves::Get(store, 4), std::nullopt);
    LevelBestMoves::Record(scene, 4, 11);
    EXPECT_EQ(store.GetInt("pp_level_4_best"), 11);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove
