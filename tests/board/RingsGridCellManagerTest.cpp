// One cell: resolving a landed stack (merges one pair at a time, returned
// rings, holding and releasing the giving cell), collecting rings and the
// stack-order queries.
#include "board/RingsGridCellManager.h"

#include "BoardTestScene.h"

#include <gtest/gtest.h>

namespace tintrove::boardtest {
namespace {

constexpr uint32_t Purple = 0x800080FFu;

// The first entries of A and C go into the level layout and are read without a size check, so both
// stacks need at least one ring. EndA may be empty, as it is when no ring is sent back.
struct CollapseCase {
    const char* Name;
    // The giving cell A is (0, 0), the taking cell C is (1, 0); stacks bottom first.
    std::vector<uint32_t> A;
    std::vector<uint32_t> C;
    std::vector<ColorMixingRule> Rules;
    bool AWaits; // whether A is held while C resolves
    int Merges;
    std::vector<uint32_t> EndA;
    std::vector<uint32_t> EndC;
};

// A moved stack arrives turned over, so A = green, red on C = blue stands as blue, red, green. Red
// and green become yellow, yellow. Blue and the lower yellow then become white, white, and the
// yellow left over returns to A. That makes two merges, with the five-ring case showing that
// returned rings are scanned again on A.
TEST(RingsGridCellManagerTest, ALandedStackMergesOnePairAtATimeThenSendsBackWhatIsLeft) {
    const ColorMixingRule redGreen = Rule(Red, Green, Yellow);
    const CollapseCase cases[] = {
        {"red, red + green: the pair goes on top, both yellows go back",
         {Green},
         {Red, Red},
         {redGreen},
         true,
         1,
         {Yellow, Yellow},
         {Red}},
        {"green + red, red: the pair goes to the bottom, the red goes back",
         {Red, Red},
         {Green},
         {redGreen},
         true,
         1,
         {Red},
         {Yellow, Yellow}},
        {"red + blue, green: nothing mixes, green and blue go back upside down",
         {Green, Blue},
         {Red},
         {redGreen},
         true,
         0,
         {Green, Blue},
         {Red}},
        {"a mix colour mixes again with its new neighbour",
         {Green, Red},
         {Blue},
         {redGreen, Rule(Yellow, Blue, White), Rule(Blue, Green, Cyan)},
         true,
         2,
         {Yellow},
         {White, White}},
        {"one colour onto the same colour holds nothing and merges nothing",
         {Red, Red},
         {Red},
         {redGreen},
         false,
         0,
         {},
         {Red, Red, Red}},
        {"rules that name neither pair return every differing ring",
         {Blue},
         {Blue, Green},
         {Rule(Purple, Blue, Red)},
         true,
         0,
         {Green},
         {Blue, Blue}},
        {"rings sent back mix on the cell they come back to",
         {Red, Green, Red, Blue},
         {Red},
         {Rule(Green, Blue, Cyan)},
         true,
         1,
         {Cyan, Cyan},
         {Red, Red, Red}},
        {"a rule mixing into 0 counts as no mix",
         {Green},
         {Red},
         {Rule(Red, Green, 0u)},
         true,
         0,
         {Green},
         {Red}},
    };
    for (const CollapseCase& c : cases) {
        BoardScene scene;
        scene.StartLevel(MakeLevel(Rows({{c.A[0], c.C[0]}}), {}, c.Rules));
        for (size_t i = 1; i < c.A.size(); ++i) {
            scene.Board->AddRingAt(0, 0, c.A[i]);
        }
        for (size_t i = 1; i < c.C.size(); ++i) {
            scene.Board->AddRingAt(1, 0, c.C[i]);
        }
        // The count is taken before the swipe because a merge recolours two rings and consumes
        // neither. The same number must therefore still be on the board after the merges and
        // returns.
        const size_t rings = scene.AllRings().size();
        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true)) << c.Name;
        // No frame has run since the swipe, so the giving cell must already be held at this point,
        // before the flying rings have landed.
        EXPECT_EQ(scene.Cell(0, 0).GetState() == CellState::WaitingForMergedRings, c.AWaits)
            << c.Name;
        ASSERT_TRUE(scene.Settle()) << c.Name;
        EXPECT_EQ(scene.Colors(0, 0), c.EndA) << c.Name;
        EXPECT_EQ(scene.Colors(1, 0), c.EndC) << c.Name;
        EXPECT_EQ(scene.MergeSound->GetPlayCount(), c.Merges) << c.Name;
        EXPECT_EQ(scene.Cell(0, 0).State, CellState::Idle) << c.Name;
        EXPECT_EQ(scene.AllRings().size(), rings) << c.Name;
        EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "") << c.Name;
        EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty()) << c.Name;
    }
}

// Here i is the lower index of the first adjacent pair that differs. With five rings, red, red,
// green, green, green gives i = 1 and the bottom, while red, red, red, green, green gives i = 2
// and the top. The level has no mixing rules, so the giving cell is held for the colour difference
// alone. A stack of one colour holds nothing.
TEST(RingsGridCellManagerTest, WhereTheMergedPairGoesDependsOnTheFirstDifference) {
    struct Case {
        std::vector<uint32_t> Stack;
        bool Top;
        bool Holds;
    };
    const Case cases[] = {
        {{Red, Green}, true, true},                     // N = 2 always keeps the top
        {{Red, Green, Green}, false, true},             // N = 3, i = 0
        {{Red, Red, Green}, true, true},                // N = 3, i = 1
        {{Red, Red, Green, Green, Green}, false, true}, // N = 5, i = 1
        {{Red, Red, Red, Green, Green}, true, true},    // N = 5, i = 2
        {{Red, Red, Red}, true, false},
        {{Red}, true, false},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        scene.StartLevel(MakeLevel(Rows({{Blue, c.Stack[0]}})));
        for (size_t i = 1; i < c.Stack.size(); ++i) {
            scene.Board->AddRingAt(1, 0, c.Stack[i]);
        }
        RingsGridCellManager& cell = scene.Cell(1, 0);
        // Starting from the opposite value makes a call that leaves the flag untouched fail, also
        // for the one-colour stacks.
        cell.MergedRingsGoesToTop = !c.Top;
        cell.OnUserFlipedRingsInto(&scene.Cell(0, 0));
        EXPECT_EQ(cell.MergedRingsGoesToTop, c.Top) << c.Stack.size();
        EXPECT_EQ(scene.Cell(0, 0).GetState() == CellState::WaitingForMergedRings, c.Holds)
            << c.Stack.size();
    }
}

// Frames of 0.02 s make the duration measurable to about one frame, which is why the tolerance is
// 0.021. Fifteen frames give 0.3 s, and one more frame through rounding still passes.
TEST(RingsGridCellManagerTest, EachMergeTakesThreeTenthsAndRecoloursThePairAtItsEnd) {
    BoardScene scene;
    scene.Driver.SetDelta(0.02f);
    scene.StartLevel(MakeLevel(Rows({{Green, Red}}), {}, {Rule(Red, Green, Yellow)}));
    scene.Board->AddRingAt(1, 0, Red);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    RingsGridCellManager& cell = scene.Cell(1, 0);
    while (!cell.IsMerging && scene.Now() < 5.0) {
        scene.RunFrames(1);
    }
    ASSERT_TRUE(cell.IsMerging);
    const double start = scene.Now();
    // The stack is red, red, green, so the mixing pair sits at places 1 and 2. The handles are
    // copied now because the yellow pair goes back to the giving cell afterwards, and those places
    // would then no longer name these rings.
    const auto pair = std::vector<Ref<RingManager>>{cell.RingMgrsInCell[1], cell.RingMgrsInCell[2]};
    EXPECT_EQ(pair[0]->GetState(), RingState::Merging);
    EXPECT_EQ(pair[0]->Type, Red) << "the colour settles when the merge ends";
    EXPECT_EQ(scene.TheScene.GetHaptics().GetPlayed().back(), HapticKind::ImpactHeavy);
    while (cell.IsMerging && scene.Now() < 5.0) {
        scene.RunFrames(1);
    }
    EXPECT_NEAR(scene.Now() - start, 0.3, 0.021);
    EXPECT_EQ(pair[0]->Type, Yellow);
    EXPECT_EQ(pair[1]->Type, Yellow);
}

// The blue ring is put there directly, not by a swipe, so the cell has no giver to send it back
// to. The mismatch has to stay in place without an error being logged.
TEST(RingsGridCellManagerTest, AStackWithoutAFlipSourceKeepsItsMismatchedRings) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    scene.Board->AddRingAt(0, 0, Blue);
    scene.RunSeconds(1.0);
    EXPECT_EQ(scene.Colors(0, 0), (std::vector<uint32_t>{Red, Blue}));
    EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty());
}

// The two moves leave (1, 0) in two roles at once: the cell that (2, 0) last took from, and a cell
// holding rings that can shake. One frame is enough to end this shake, although an undisturbed one
// lasts three tenths of a second.
TEST(RingsGridCellManagerTest, AShakeOfAFlipSourceEndsWhenItsNeighbourScansInTheSameFrame) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}})));
    // (2, 0) takes (1, 0)'s ring; then (0, 0) refills (1, 0).
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    EXPECT_FALSE(scene.Board->OnSwipeUp(&scene.Cell(1, 0), true));
    EXPECT_EQ(scene.Cell(1, 0).State, CellState::WrongShake);
    scene.RunFrames(1);
    EXPECT_EQ(scene.Cell(1, 0).State, CellState::Idle);
}

// The list holds a ring of the giving cell, a ring of another cell, and the first ring a second
// time. One ring moves, the other two entries are logged as errors, and the caller's list is
// emptied.
TEST(RingsGridCellManagerTest, CollectingTakesOnlyRingsOfTheGivingCell) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Blue}})));
    RingsGridCellManager& taker = scene.Cell(1, 0);
    std::vector<Ref<RingManager>> list = {scene.Stack(0, 0)[0], scene.Stack(2, 0)[0],
                                          scene.Stack(0, 0)[0]};
    taker.CollectRingsFromCell(&scene.Cell(0, 0), list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(scene.Colors(1, 0), (std::vector<uint32_t>{Red, Red}));
    EXPECT_TRUE(scene.Stack(0, 0).empty());
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Blue});
    EXPECT_EQ(scene.TheScene.GetLog().Errors().size(), 2u) << "one per ring left out";

    // The list is a copy because collecting empties the list it is given. Passing the cell's own
    // vector would mix up the argument with the stack being checked.
    std::vector<Ref<RingManager>> own = taker.RingMgrsInCell;
    taker.CollectRingsFromCell(&taker, own);
    EXPECT_EQ(scene.Colors(1, 0), (std::vector<uint32_t>{Red, Red}));
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridCellManagerTest, CollectedRingsFlipOneAfterAnotherTopFirstOntoTheNextPlaces) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    scene.Board->AddRingAt(0, 0, Red);
    scene.Board->AddRingAt(0, 0, Red);
    const auto moved = scene.Stack(0, 0);
    RingsGridCellManager& taker = scene.Cell(1, 0);
    std::vector<Ref<RingManager>> list = moved;
    taker.CollectRingsFromCell(&scene.Cell(0, 0), list);
    const Vec3 base = taker.GetNode().GetPosition();
    for (size_t n = 0; n < 3; ++n) {
        const RingManager& ring = *moved[2 - n];
        EXPECT_EQ(taker.RingMgrsInCell[1 + n].Get(), &ring);
        EXPECT_EQ(ring.GetState(), RingState::Flipping);
        EXPECT_NEAR(ring.TargetPos.y, base.y + 0.22f * (static_cast<float>(1 + n) + 0.5f), 1e-4f);
        EXPECT_NEAR(ring.CurFlipLapsedTime, -0.05f * static_cast<float>(n), 1e-6f);
        EXPECT_NEAR(ring.TargetRotEuler.z - ring.StartRotEuler.z, -180.0f, 1e-3f)
            << "moving to a higher column turns about z";
    }
}

// Colours are compared as unsigned numbers, read from the bottom up. As a signed 32-bit value
// 4278190335 would be negative and the first two rows would swap results. Equal neighbours satisfy
// both orders, and an empty stack satisfies neither.
TEST(RingsGridCellManagerTest, StackOrderQueries) {
    struct Case {
        std::vector<uint32_t> Stack;
        bool Descending;
        bool Ascending;
    };
    const Case cases[] = {
        {{4278190335u, 65535u}, true, false},
        {{65535u, 4278190335u}, false, true},
        {{Red, Red}, true, true},
        {{Red}, true, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        scene.StartLevel(MakeLevel(Rows({{c.Stack.empty() ? 0u : c.Stack[0]}})));
        for (size_t i = 1; i < c.Stack.size(); ++i) {
            scene.Board->AddRingAt(0, 0, c.Stack[i]);
        }
        EXPECT_EQ(scene.Cell(0, 0).IsValidDescendingCell(), c.Descending) << c.Stack.size();
        EXPECT_EQ(scene.Cell(0, 0).IsValidAccendingCell(), c.Ascending) << c.Stack.size();
    }
}

} // namespace
} // namespace tintrove::boardtest
