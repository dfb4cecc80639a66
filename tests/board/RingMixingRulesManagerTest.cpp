// The mixing rules: the built-in pairs, the walk over a rule list, the current
// level's own rules and freeform addition.
#include "board/RingMixingRulesManager.h"

#include "BoardTestScene.h"

#include <gtest/gtest.h>

namespace tintrove::boardtest {
namespace {

TEST(RingMixingRulesManagerTest, FillsTheBuiltInRulesWhenCreated) {
    BoardScene scene;
    // The comparison is exact, so the order of the built-in rules counts as well as their colours;
    // a reordered or added rule fails the test.
    const std::vector<ColorMixingRule> expected = {
        Rule(Red, Green, Yellow), Rule(Red, Blue, 0xFF00FFFFu), Rule(Green, Blue, Cyan)};
    EXPECT_EQ(scene.Mixing->Rules, expected);
}

TEST(RingMixingRulesManagerTest, RuleWalk) {
    // Rules are tried from the front and match either way round. For (Green, Red) the first entry
    // already answers Yellow, so the later entry that gives Blue is not reached.
    const std::vector<ColorMixingRule> rules = {Rule(Green, Red, Yellow), Rule(Red, Red, White),
                                                Rule(Red, Green, Blue), Rule(Blue, Cyan, 0u)};
    const std::vector<ColorMixingRule> none;
    struct Case {
        const char* Name;
        const std::vector<ColorMixingRule>* List;
        uint32_t Src1;
        uint32_t Src2;
        bool Mixes;
        uint32_t Mix; // what `mix` holds afterwards; it starts as 7
    };
    const Case cases[] = {
        {"a rule given as (green, red) answers (red, green)", &rules, Red, Green, true, Yellow},
        {"the first matching rule wins", &rules, Green, Red, true, Yellow},
        {"equal colours never mix, even with a rule for them", &rules, Red, Red, false, 7u},
        {"no rule for the pair", &rules, Red, Blue, false, 7u},
        {"a rule whose mix is 0 still answers; the scan treats it as no mix", &rules, Cyan, Blue,
         true, 0u},
        {"an empty list mixes nothing", &none, Red, Green, false, 7u},
        {"no list mixes nothing", nullptr, Red, Green, false, 7u},
    };
    for (const Case& c : cases) {
        // Set afresh for every case, so a 7 left afterwards shows that a failed lookup did not
        // write to the output.
        uint32_t mix = 7u;
        EXPECT_EQ(RingMixingRulesManager::MixByRules(c.List, c.Src1, c.Src2, mix), c.Mixes)
            << c.Name;
        EXPECT_EQ(mix, c.Mix) << c.Name;
    }
}

TEST(RingMixingRulesManagerTest, UsesTheCurrentLevelsOwnRules) {
    BoardScene scene;
    uint32_t mix = 0;
    // No level loaded: no rules at all, although the built-in list exists.
    EXPECT_FALSE(scene.Mixing->CanMixRings(Red, Green, mix));

    // The level is swapped by plain assignment and the answer changes at the next call, so
    // CanMixRings must read the current level each time and not hold on to an earlier rule list.
    scene.Levels->CurLevelMetadata = MakeLevel(Rows({{Red, Blue}}), {}, {Rule(Blue, Red, White)});
    EXPECT_TRUE(scene.Mixing->CanMixRings(Red, Blue, mix));
    EXPECT_EQ(mix, White);
    EXPECT_FALSE(scene.Mixing->CanMixRings(Red, Green, mix)) << "built-in rules are not used";

    scene.Levels->CurLevelMetadata = MakeLevel(Rows({{Red, Blue}}));
    EXPECT_FALSE(scene.Mixing->CanMixRings(Red, Blue, mix)) << "a level without rules";
}

TEST(RingMixingRulesManagerTest, WithoutTheHubNothingMixes) {
    BoardScene scene;
    scene.Mixing->RGOM = nullptr;
    uint32_t mix = 3u;
    // With RGOM null the call has to answer false and leave mix at 3, rather than reset it.
    EXPECT_FALSE(scene.Mixing->CanMixRings(Red, Green, mix));
    EXPECT_EQ(mix, 3u);
}

TEST(RingMixingRulesManagerTest, FreeformAddsChannelsAndClamps) {
    struct Case {
        uint32_t Src1;
        uint32_t Src2;
        uint32_t Mix;
    };
    const Case cases[] = {
        {Red, Green, Yellow},
        {0x80000080u, 0x80000080u, 0xFF0000FFu}, // 128 + 128 clamps to 255
        {0x01020304u, 0x10203040u, 0x11223344u},
        {0u, 0u, 0u},
    };
    for (const Case& c : cases) {
        // Each byte is added on its own. For 0x80000080 plus itself an ordinary 32-bit sum would
        // wrap to 0x00000100, while the expected 0xFF0000FF holds both 0x80 bytes at 0xFF and
        // carries nothing into a neighbour.
        EXPECT_EQ(RingMixingRulesManager::MixFreeform(c.Src1, c.Src2), c.Mix)
            << std::hex << c.Src1 << " + " << c.Src2;
    }
}

} // namespace
} // namespace tintrove::boardtest
