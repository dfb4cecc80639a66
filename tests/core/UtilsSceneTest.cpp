// Shuffling (every order equally likely, with a seeded source so that runs
// repeat) and rounding to decimal digits with ties to even.
#include "core/UtilsScene.h"

#include "platform/math/Vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace tintrove {
namespace {

TEST(UtilsSceneTest, ShuffleOfTwoSwapsOrKeepsWithEqualChance) {
    Random random(20240611);
    constexpr int Trials = 10000;
    int swapped = 0;
    for (int i = 0; i < Trials; ++i) {
        std::vector<Vec2Int> list = {{0, 0}, {1, 0}};
        UtilsScene::Shuffle(list, random);
        ASSERT_TRUE((list == std::vector<Vec2Int>{{1, 0}, {0, 0}}) ||
                    (list == std::vector<Vec2Int>{{0, 0}, {1, 0}}));
        swapped += list[0] == Vec2Int{1, 0} ? 1 : 0;
    }
    // Six standard deviations (50 each) either side of half.
    EXPECT_NEAR(swapped, Trials / 2, 300);
}

TEST(UtilsSceneTest, ShuffleOfThreeGivesEveryOrderEqually) {
    // Drawing each swap partner from the whole list instead of from i onwards
    // moves some of these six orders about 11% off a sixth, far past the bound.
    Random random(7);
    constexpr int Trials = 60000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < Trials; ++i) {
        std::vector<int> list = {0, 1, 2};
        UtilsScene::Shuffle(list, random);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // Six standard deviations (91 each) either side of a sixth.
        EXPECT_NEAR(count, Trials / 6, 550) << order[0] << order[1] << order[2];
    }
}

TEST(UtilsSceneTest, ShuffleLeavesShortListsAlone) {
    Random random(1);
    std::vector<int> empty;
    UtilsScene::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {42};
    UtilsScene::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(UtilsSceneTest, RoundFloatTiesGoToEven) {
    struct Case {
        float Value;
        int Digits;
        float Expected;
    };
    const Case cases[] = {
        {0.125f, 2, 0.12f},     {0.375f, 2, 0.38f}, {-0.125f, 2, -0.12f}, {2.5f, 0, 2.0f},
        {3.5f, 0, 4.0f},        {-2.5f, 0, -2.0f},  {-3.5f, 0, -4.0f},    {0.5f, 0, 0.0f},
        {1.5f, 0, 2.0f},        {2.6f, 0, 3.0f},    {-2.6f, 0, -3.0f},    {1.23456f, 3, 1.235f},
        {1234.0f, -2, 1200.0f}, {7.0f, 60, 7.0f},   {7.0f, -60, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UtilsScene::RoundFloat(c.Value, c.Digits), c.Expected)
            << c.Value << " to " << c.Digits << " digits";
    }
    EXPECT_TRUE(std::isnan(UtilsScene::RoundFloat(std::nanf(""), 2)));
}

} // namespace
} // namespace tintrove
