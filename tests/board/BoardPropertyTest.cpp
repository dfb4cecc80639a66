// Random play on a few small levels: swipes, undos, resets and restarts at
// random moments and frame lengths. Whatever happens, every ring stays in
// exactly one place (one stack or one destination), none is lost, nothing is
// reported as an error, and the board always comes to rest again.
#include "BoardTestScene.h"

#include <gtest/gtest.h>

#include <random>

namespace tintrove::boardtest {
namespace {

constexpr uint32_t Magenta = 0xFF00FFFFu;

struct PropertyLevel {
    const char* Name;
    LevelMetadata Level;
};

// The levels differ in what can go wrong: a hole in the board, start and end layouts that match or
// need merging, a single row where only sideways moves have a neighbour, and a chain in which red
// and green make yellow, which makes white with blue.
std::vector<PropertyLevel> Levels() {
    const std::vector<ColorMixingRule> primaries = {
        Rule(Red, Green, Yellow), Rule(Red, Blue, Magenta), Rule(Green, Blue, Cyan)};
    const LevelGrid mixed = Rows({{Red, Green, Blue}, {Red, 0, Green}, {Blue, Red, Green}});
    const LevelGrid pairs = Rows({{Red, Green}, {Green, Red}});
    const LevelGrid line = Rows({{Red, Red, Blue, Blue}});
    const LevelGrid chain = Rows({{Green, Red, Blue}, {Blue, 0, Red}});
    return {
        {"3x3 with the primary mixes", MakeLevel(mixed, mixed, primaries)},
        {"2x2 red and green into four yellows",
         MakeLevel(pairs, Rows({{Yellow, Yellow}, {Yellow, Yellow}}), {primaries[0]})},
        {"a line without rules", MakeLevel(line, line)},
        {"mixes that mix again",
         MakeLevel(chain, Rows({{White, White, White}, {White, 0, Red}}),
                   {primaries[0], Rule(Yellow, Blue, White), Rule(Blue, Red, Magenta)})},
    };
}

// Each non-zero start cell holds one ring, so this is the number of rings the scene must show
// until the level is won.
size_t RingsIn(const LevelMetadata& level) {
    size_t count = 0;
    for (const auto& column : level.StartGridData) {
        for (const uint32_t v : column) {
            count += v != 0 ? 1 : 0;
        }
    }
    return count;
}

TEST(BoardPropertyTest, RandomPlayKeepsEveryRingInExactlyOnePlace) {
    for (const PropertyLevel& level : Levels()) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            // The fixed seed makes the draws repeatable, and the trace in the failure messages
            // lists the actions that led there.
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed) * 7919u);
            auto chance = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
            // The distribution includes both ends, so this gives 0 to n - 1 and n must be at least
            // 1.
            auto pick = [&](int32_t n) {
                return std::uniform_int_distribution<int32_t>(0, n - 1)(random);
            };

            BoardScene scene;
            scene.StartLevel(level.Level);
            const size_t rings = RingsIn(level.Level);
            RingsGridManager& board = *scene.Board;
            std::string trace;
            for (int action = 0; action < 150; ++action) {
                // One draw picks the action: half are swipes, 18% undos, 7% resets, 3% restarts,
                // and the remaining 22% just let time pass.
                const float what = chance();
                if (what < 0.5f) {
                    // Cells are drawn from the whole grid, holes included, and directions may
                    // point off the board, so swipes that cannot move anything are tried as well.
                    RingsGridCellManager* cell =
                        board.GetGridCell(pick(board.GetGridXSize()), pick(board.GetGridYSize()));
                    const bool done = chance() < 0.7f;
                    const int32_t direction = pick(4);
                    trace += "swipe " + std::to_string(cell->XIdx) + "," +
                             std::to_string(cell->YIdx) + " dir " + std::to_string(direction) +
                             "; ";
                    switch (direction) {
                    case 0:
                        board.OnSwipeUp(cell, done);
                        break;
                    case 1:
                        board.OnSwipeDown(cell, done);
                        break;
                    case 2:
                        board.OnSwipeLeft(cell, done);
                        break;
                    default:
                        board.OnSwipeRight(cell, done);
                        break;
                    }
                } else if (what < 0.68f) {
                    trace += "undo; ";
                    board.PerformUndo();
                } else if (what < 0.75f) {
                    trace += "reset; ";
                    board.PerfromReset();
                } else if (what < 0.78f) {
                    trace += "restart; ";
                    scene.StartLevel(level.Level);
                } else {
                    trace += "wait; ";
                }
                // From 0 to 25 frames of 5 to 50 ms follow, at most about 1.25 s. With 0 the next
                // action comes before the board has advanced at all, and short waits can catch
                // rings in mid-move.
                const int frames = pick(26);
                for (int frame = 0; frame < frames; ++frame) {
                    scene.Driver.SetDelta(0.005f + 0.045f * chance());
                    scene.RunFrames(1);
                    const std::string problems = scene.CheckEveryRingInOnePlace();
                    ASSERT_EQ(problems, "") << level.Name << ", seed " << seed << ": " << trace;
                    // Once the level is won, the end-of-level sequence smashes
                    // the rings onto the picture one by one.
                    if (board.GetIsLevelCompleted()) {
                        ASSERT_LE(scene.AllRings().size(), rings)
                            << level.Name << ", seed " << seed << ": " << trace;
                    } else {
                        // The count is exact here, also after an undo, reset or restart, so a ring
                        // left over or doubled by rebuilding the board shows at once.
                        ASSERT_EQ(scene.AllRings().size(), rings)
                            << level.Name << ", seed " << seed << ": " << trace;
                    }
                }
            }
            // Steady frames replace the random ones, so the 10 s that Settle allows come to about
            // 500 frames.
            scene.Driver.SetDelta(0.02f);
            EXPECT_TRUE(scene.Settle()) << level.Name << ", seed " << seed << ": " << trace;
            EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "") << level.Name << ", seed " << seed;
            // Placement is checked only now that the board has settled, since rings in flight
            // during play are not at their resting places.
            EXPECT_EQ(scene.CheckRestingPlacement(), "") << level.Name << ", seed " << seed;
            // The first error is read only when the check fails, as the macro evaluates the
            // streamed message on failure alone; with an empty list the index would be out of
            // range.
            EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty())
                << level.Name << ", seed " << seed << ": " << scene.TheScene.GetLog().Errors()[0];
        }
    }
}

} // namespace
} // namespace tintrove::boardtest
