// The board: level start and teardown, the layout, queued rings, moves and
// their history, undo and reset, the outcome check and the first-play guide.
#include "board/RingsGridManager.h"

#include "BoardTestScene.h"
#include "core/Constants.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tintrove::boardtest {
namespace {

constexpr float Eps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, Eps) << what;
}

std::vector<const RingManager*> Ids(const std::vector<Ref<RingManager>>& rings) {
    std::vector<const RingManager*> ids;
    for (const Ref<RingManager>& ring : rings) {
        ids.push_back(ring.Get());
    }
    return ids;
}

// Board, cells and level start.

TEST(RingsGridManagerTest, CameraSeesRowZeroAtTheTopAndColumnsGrowRightwards) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}, {Red, Red}})));
    EXPECT_GT(scene.ScreenPointOf(0, 0).y, scene.ScreenPointOf(0, 1).y);
    EXPECT_LT(scene.ScreenPointOf(0, 0).x, scene.ScreenPointOf(1, 0).x);
}

TEST(RingsGridManagerTest, CellsAreCentredOnTheBoardWithRowZeroFarthest) {
    struct Case {
        int32_t Width;
        int32_t Height;
        std::vector<std::pair<Vec2Int, Vec3>> Expected;
    };
    const Case cases[] = {
        {3, 2, {{{0, 0}, {-1, 0, 0.5f}}, {{1, 0}, {0, 0, 0.5f}}, {{2, 1}, {1, 0, -0.5f}}}},
        {4,
         4,
         {{{0, 0}, {-1.5f, 0, 1.5f}},
          {{3, 0}, {1.5f, 0, 1.5f}},
          {{1, 2}, {-0.5f, 0, -0.5f}},
          {{3, 3}, {1.5f, 0, -1.5f}}}},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        const LevelGrid full(static_cast<size_t>(c.Width),
                             std::vector<uint32_t>(static_cast<size_t>(c.Height), Red));
        scene.StartLevel(MakeLevel(full));
        EXPECT_EQ(scene.Board->GridXSize, c.Width);
        EXPECT_EQ(scene.Board->GridYSize, c.Height);
        for (const auto& [cell, position] : c.Expected) {
            const std::string what = std::to_string(c.Width) + "x" + std::to_string(c.Height) +
                                     " cell " + std::to_string(cell.x) + "," +
                                     std::to_string(cell.y);
            ExpectNear(scene.Cell(cell.x, cell.y).GetNode().GetLocalPosition(), position, what);
            ExpectNear(scene.Cell(cell.x, cell.y).GetStartLocalPos(), position, what);
            ExpectNear(scene.Board->GetGridCellWorldPos(cell.x, cell.y), position, what);
            EXPECT_EQ(scene.Cell(cell.x, cell.y).XIdx, cell.x);
            EXPECT_EQ(scene.Cell(cell.x, cell.y).YIdx, cell.y);
        }
    }
}

TEST(RingsGridManagerTest, StartLayoutGivesOneRingPerCellAndBlocksTheEmptyOnes) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, 0, Green}, {Blue, Red, Red}})));
    RingsGridCellManager& blocked = scene.Cell(1, 0);
    EXPECT_TRUE(blocked.GetIsBlocked());
    EXPECT_TRUE(blocked.RingMgrsInCell.empty());
    ASSERT_EQ(blocked.GridImgs.size(), 2u);
    for (const Ref<UIImage>& tile : blocked.GridImgs) {
        EXPECT_FALSE(tile->GetNode().IsActiveSelf());
    }
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Red});
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(0, 1), std::vector<uint32_t>{Blue});
    EXPECT_NEAR(scene.Stack(2, 0)[0]->GetNode().GetLocalPosition().y, 0.11f, Eps);
    EXPECT_FALSE(scene.Cell(0, 1).GetIsBlocked());
    EXPECT_TRUE(scene.Cell(0, 1).GridImgs[0]->GetNode().IsActiveSelf());
    EXPECT_EQ(scene.AllRings().size(), 5u);

    // A cell emptied by a move stays open.
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(1, 1), true));
    ASSERT_TRUE(scene.Settle());
    EXPECT_TRUE(scene.Cell(1, 1).RingMgrsInCell.empty());
    EXPECT_FALSE(scene.Cell(1, 1).GetIsBlocked());
    EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty());
}

TEST(RingsGridManagerTest, ARestingStackOfThreeSitsAtItsHeightsAndOnlyTheLowestTwoCollide) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    ASSERT_TRUE(scene.Settle());
    const auto stack = scene.Stack(1, 0);
    ASSERT_EQ(stack.size(), 3u);
    const float heights[] = {0.11f, 0.33f, 0.55f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(stack[i]->GetNode().GetLocalPosition().y, heights[i], Eps) << i;
        EXPECT_EQ(stack[i]->CurCollider->IsEnabled(), i < 2) << i;
    }
    EXPECT_NEAR(scene.Board->GetMaxGridHeight(), 3 * 0.22f, Eps);
}

TEST(RingsGridManagerTest, WrongShakeEndsOnTheFirstFrameAtThreeTenthsAndRestoresTheCell) {
    BoardScene scene;
    scene.Driver.SetDelta(0.0625f);
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    RingsGridCellManager& cell = scene.Cell(0, 0);
    const Quat before = cell.GetNode().GetRotation();
    EXPECT_FALSE(scene.Board->OnSwipeUp(&cell, true));
    EXPECT_EQ(cell.State, CellState::WrongShake);
    EXPECT_EQ(cell.RingMgrsInCell[0]->GetState(), RingState::Shaking);
    for (int frame = 1; frame <= 4; ++frame) {
        scene.RunFrames(1);
        EXPECT_EQ(cell.State, CellState::WrongShake) << frame;
        const Vec3 tilt = cell.GetNode().GetEulerAngles();
        EXPECT_NEAR(tilt.y, 0.0f, 1e-3f);
        EXPECT_LE(Quat::Angle(before, cell.GetNode().GetRotation()), 6.0f * std::sqrt(2.0f) + Eps);
    }
    scene.RunFrames(1); // 0.3125 s
    EXPECT_EQ(cell.State, CellState::Idle);
    EXPECT_EQ(cell.GetNode().GetRotation(), before);
    EXPECT_EQ(cell.RingMgrsInCell[0]->GetState(), RingState::Idle);
}

TEST(RingsGridManagerTest, NewRingRequestsAreServedOnceOlderThanThreeTenths) {
    BoardScene scene;
    scene.Driver.SetDelta(0.05f);
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Blue}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    const size_t ringsBefore = scene.AllRings().size();

    const auto now = static_cast<float>(scene.Now());
    scene.Board->NewRingReqs = {
        NewRingRequest(Green, 0, 0, now),        // an empty cell: served
        NewRingRequest(Red, 2, 0, now),          // an occupied cell: dropped
        NewRingRequest(Blue, 7, 0, now),         // off the board: dropped
        NewRingRequest(Green, 0, 0, now + 0.2f), // younger; by then the cell is full
    };
    double servedAt = -1.0;
    double lastUnserved = -1.0;
    for (int frame = 0; frame < 40 && servedAt < 0.0; ++frame) {
        scene.RunFrames(1);
        if (scene.Cell(0, 0).RingMgrsInCell.empty()) {
            lastUnserved = scene.Now();
        } else {
            servedAt = scene.Now();
        }
    }
    ASSERT_GT(servedAt, 0.0);
    EXPECT_GT(static_cast<float>(servedAt) - now, 0.3f);
    EXPECT_LE(static_cast<float>(lastUnserved) - now, 0.3f);
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Stack(0, 0)[0]->GetState(), RingState::Spawning) << "alone, so it pops out";
    ASSERT_EQ(scene.Board->NewRingReqs.size(), 1u);

    scene.RunSeconds(0.3);
    EXPECT_TRUE(scene.Board->NewRingReqs.empty());
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Blue});
    EXPECT_EQ(scene.AllRings().size(), ringsBefore + 1);
    EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty());
}

TEST(RingsGridManagerTest, LevelStartClearsTheOldBoardEvenWhileAResetRuns) {
    BoardScene scene;
    const LevelMetadata first = MakeLevel(Rows({{Red, Red, Blue, Blue}}));
    scene.StartLevel(first);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(3, 0), true));
    ASSERT_TRUE(scene.Settle());
    std::vector<Ref<RingManager>> oldRings;
    for (RingManager* ring : scene.AllRings()) {
        oldRings.emplace_back(ring);
    }
    scene.Board->NewRingReqs.emplace_back(Green, 0, 0, static_cast<float>(scene.Now()));
    scene.Board->PerfromReset();
    scene.RunFrames(3);

    scene.StartLevel(MakeLevel(Rows({{Green, Green}, {Green, 0}})));
    for (const Ref<RingManager>& ring : oldRings) {
        EXPECT_FALSE(ring) << "a ring of the old level survived";
    }
    EXPECT_TRUE(scene.Board->GridChanges.empty());
    EXPECT_TRUE(scene.Board->NewRingReqs.empty());
    EXPECT_FALSE(scene.Board->IsLevelCompleted);
    EXPECT_FALSE(scene.Board->IsInvoking("PerfromReset"));

    scene.RunSeconds(1.0);
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(1, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(0, 1), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.AllRings().size(), 3u);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridManagerTest, AnUndoAskedForJustBeforeALevelStartNeverTouchesTheNewBoard) {
    BoardScene scene;
    const LevelMetadata level = MakeLevel(Rows({{Red, Red, Red}}));
    scene.StartLevel(level);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    scene.Board->PerformUndo();
    scene.StartLevel(level); // a retry in the same frame

    ASSERT_TRUE(scene.Settle());
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(scene.Colors(x, 0), std::vector<uint32_t>{Red}) << x;
    }
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridManagerTest, LevelsThatCannotBeBuiltLeaveNoBoardAndSayWhy) {
    struct Case {
        const char* Name;
        std::function<void(BoardScene&)> Break;
        const char* Error;
    };
    const Case cases[] = {
        {"no level loaded", [](BoardScene& s) { s.Levels->CurLevelMetadata.reset(); },
         "No level loaded"},
        {"layout smaller than the board",
         [](BoardScene& s) {
             LevelMetadata level = MakeLevel(Rows({{Red, Red}}));
             level.GridYSize = 3;
             s.Levels->CurLevelMetadata = level;
         },
         "does not fit its board size 2 x 3"},
        {"negative size",
         [](BoardScene& s) {
             LevelMetadata level = MakeLevel(Rows({{Red, Red}}));
             level.GridXSize = -1;
             s.Levels->CurLevelMetadata = level;
         },
         "does not fit"},
        {"no cell template",
         [](BoardScene& s) {
             s.Levels->CurLevelMetadata = MakeLevel(Rows({{Red}}));
             s.Hub->RingsGridCellTemplate = {};
         },
         "Missing cell template"},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
        scene.TheScene.GetLog().Clear();
        c.Break(scene);
        scene.Board->StartNewGame();
        EXPECT_FALSE(scene.Board->HasBoard()) << c.Name;
        EXPECT_EQ(scene.AllRings().size(), 0u) << c.Name;
        const auto errors = scene.TheScene.GetLog().Errors();
        ASSERT_FALSE(errors.empty()) << c.Name;
        EXPECT_NE(errors.front().find(c.Error), std::string::npos) << c.Name << ": " << errors[0];
        scene.RunFrames(5); // the frame goes on without a board
        EXPECT_FALSE(scene.Board->IsLevelCompleted) << c.Name;
        EXPECT_EQ(scene.Board->GetMaxGridHeight(), std::numeric_limits<float>::lowest());
    }
}

// Moves.

struct MoveCase {
    const char* Name;
    Vec2Int From;
    FlipDirection Direction;
    bool Accepted;
};

bool Swipe(RingsGridManager& board, RingsGridCellManager* cell, FlipDirection direction,
           bool isActionDone) {
    switch (direction) {
    case FlipDirection::Up:
        return board.OnSwipeUp(cell, isActionDone);
    case FlipDirection::Down:
        return board.OnSwipeDown(cell, isActionDone);
    case FlipDirection::Left:
        return board.OnSwipeLeft(cell, isActionDone);
    case FlipDirection::Right:
        return board.OnSwipeRight(cell, isActionDone);
    case FlipDirection::Unknown:
        break;
    }
    return false;
}

// Row 0: red, red, green; row 1: blocked, blue, red. Red and green mix.
LevelMetadata LegalityLevel() {
    return MakeLevel(Rows({{Red, Red, Green}, {0, Blue, Red}}), {}, {Rule(Red, Green, Yellow)});
}

TEST(RingsGridManagerTest, MoveLegality) {
    const MoveCase cases[] = {
        {"off the top", {0, 0}, FlipDirection::Up, false},
        {"off the left", {0, 0}, FlipDirection::Left, false},
        {"into a blocked cell", {0, 0}, FlipDirection::Down, false},
        {"from an empty cell", {0, 1}, FlipDirection::Right, false},
        {"onto the same bottom colour", {0, 0}, FlipDirection::Right, true},
        {"onto a colour that mixes", {1, 0}, FlipDirection::Right, true},
        {"the mix is symmetric", {2, 1}, FlipDirection::Up, true},
        {"onto a colour without a rule", {1, 1}, FlipDirection::Up, false},
        {"off the right", {2, 0}, FlipDirection::Right, false},
        {"off the bottom", {1, 1}, FlipDirection::Down, false},
    };
    for (const MoveCase& c : cases) {
        for (const bool isActionDone : {false, true}) {
            BoardScene scene;
            scene.StartLevel(LegalityLevel());
            RingsGridCellManager& from = scene.Cell(c.From.x, c.From.y);
            const auto moved = from.RingMgrsInCell;
            const bool hasRings = !moved.empty();
            const std::string what = std::string(c.Name) + (isActionDone ? " (final)" : " (drag)");

            EXPECT_EQ(Swipe(*scene.Board, &from, c.Direction, isActionDone), c.Accepted) << what;
            EXPECT_EQ(scene.Board->GetCurStepCount(), c.Accepted ? 1 : 0) << what;
            if (c.Accepted) {
                ASSERT_EQ(scene.Board->GridChanges[0].size(), 1u) << what;
                EXPECT_TRUE(from.RingMgrsInCell.empty()) << what;
                continue;
            }
            const bool shakes = isActionDone && hasRings;
            EXPECT_EQ(from.State, shakes ? CellState::WrongShake : CellState::Idle) << what;
            EXPECT_EQ(scene.WrongSound->GetPlayCount(), shakes ? 1 : 0) << what;
            EXPECT_EQ(Ids(from.RingMgrsInCell), Ids(moved)) << what;
        }
    }
}

TEST(RingsGridManagerTest, AStackMovesOntoACellThatAMoveEmptied) {
    BoardScene scene;
    scene.StartLevel(LegalityLevel());
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    EXPECT_TRUE(scene.Board->CheckMoveValidity(1, 0, 0, 0));
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Colors(0, 0), (std::vector<uint32_t>{Red, Red}));
}

TEST(RingsGridManagerTest, AMoveTurnsTheStackOverAndUndoPutsItBackInOrder) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Settle());
    const auto source = scene.Stack(2, 0); // r1 (bottom), r2, r3
    ASSERT_EQ(source.size(), 3u);
    const Vec3 sourcePos = scene.Cell(2, 0).GetNode().GetPosition();

    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    EXPECT_EQ(Ids(scene.Stack(1, 0)),
              (std::vector<const RingManager*>{source[2].Get(), source[1].Get(), source[0].Get()}));
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 3);

    scene.Board->PerformUndo();
    EXPECT_EQ(scene.Board->GetCurStepCount(), 2);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(Ids(scene.Stack(2, 0)), Ids(source));
    EXPECT_TRUE(scene.Stack(1, 0).empty());
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(source[i]->GetNode().GetPosition(),
                   sourcePos + Vec3{0, 0.22f * (static_cast<float>(i) + 0.5f), 0},
                   "ring " + std::to_string(i));
    }
    EXPECT_EQ(scene.Stack(2, 0).front()->Type, Red);
}

TEST(RingsGridManagerTest, ASwipeThatFindsACellBusyCountsAStepAndMovesNothing) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    // The first stack is still in the air above (1, 0).
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    EXPECT_EQ(scene.Board->GetCurStepCount(), 2);
    EXPECT_TRUE(scene.Board->GridChanges[1].empty());
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Red});
    ASSERT_TRUE(scene.Settle());

    const auto before = scene.Stack(1, 0);
    scene.Board->PerformUndo();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(Ids(scene.Stack(1, 0)), Ids(before));
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Red});
}

TEST(RingsGridManagerTest, ResetUndoesEveryMoveLastFirstAtTheUndoPace) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Blue, Blue}})));
    std::vector<std::vector<const RingManager*>> start;
    for (int32_t x = 0; x < 4; ++x) {
        start.push_back(Ids(scene.Stack(x, 0)));
    }
    // Moves of one, two and one rings.
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(3, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_EQ(scene.Board->GetCurStepCount(), 3);

    EXPECT_FALSE(scene.Board->HasPendingUndo());
    std::vector<double> undoTimes = {scene.Now()};
    scene.Board->PerfromReset();
    EXPECT_TRUE(scene.Board->HasPendingUndo());
    scene.Board->PerfromReset(); // a second press while the reset runs adds nothing
    EXPECT_EQ(scene.Board->GetCurStepCount(), 2);
    int32_t steps = 2;
    for (int frame = 0; frame < 100; ++frame) {
        scene.RunFrames(1);
        if (scene.Board->GetCurStepCount() != steps) {
            steps = scene.Board->GetCurStepCount();
            undoTimes.push_back(scene.Now());
        }
    }
    ASSERT_EQ(undoTimes.size(), 3u);
    EXPECT_NEAR(undoTimes[1] - undoTimes[0], 0.15, 0.011);
    EXPECT_NEAR(undoTimes[2] - undoTimes[1], 0.18, 0.011);
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    EXPECT_FALSE(scene.Board->IsInvoking("PerfromReset")) << "the reset stops by itself";
    EXPECT_FALSE(scene.Board->HasPendingUndo());
    ASSERT_TRUE(scene.Settle());
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(Ids(scene.Stack(x, 0)), start[static_cast<size_t>(x)]) << x;
    }
}

TEST(RingsGridManagerTest, UndoIsAllowedWhilePlayingOrOnceTheBoardIsCleared) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    EXPECT_FALSE(scene.Board->CanPerformUndo()) << "no history";
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    EXPECT_TRUE(scene.Board->CanPerformUndo());
    scene.Flow->CurGameState = GameState::LevelFailed;
    EXPECT_FALSE(scene.Board->CanPerformUndo());
    scene.Board->IsLevelCompleted = true;
    EXPECT_TRUE(scene.Board->CanPerformUndo());
}

// Undo after the moved rings went on.

TEST(RingsGridManagerTest, UndoAfterAMergeAndReturnedRingsKeepsEveryRingOnce) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Green, Red}}), {}, {Rule(Red, Green, Yellow)}));
    scene.Board->AddRingAt(1, 0, Red);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_EQ(scene.Colors(1, 0), std::vector<uint32_t>{Red});
    ASSERT_EQ(scene.Colors(0, 0), (std::vector<uint32_t>{Yellow, Yellow}));

    scene.Board->PerformUndo();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    // The moved ring was sent back by the merge already; colours stay mixed.
    EXPECT_EQ(scene.Colors(0, 0), (std::vector<uint32_t>{Yellow, Yellow}));
    EXPECT_EQ(scene.Colors(1, 0), std::vector<uint32_t>{Red});
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridManagerTest, UndoAskedForDuringAMergeWaitsForItAndLeavesNoRingMerging) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Green, Red}}), {}, {Rule(Red, Green, Yellow)}));
    scene.Board->AddRingAt(1, 0, Red);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    for (int frame = 0; frame < 200 && !scene.Cell(1, 0).IsMerging; ++frame) {
        scene.RunFrames(1);
    }
    ASSERT_TRUE(scene.Cell(1, 0).IsMerging);
    scene.Board->PerformUndo();
    ASSERT_TRUE(scene.Settle());
    for (RingManager* ring : scene.AllRings()) {
        EXPECT_EQ(ring->GetState(), RingState::Idle);
    }
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
    EXPECT_EQ(scene.CheckRestingPlacement(), "");
    EXPECT_EQ(scene.Colors(0, 0), (std::vector<uint32_t>{Yellow, Yellow}));
    EXPECT_EQ(scene.Colors(1, 0), std::vector<uint32_t>{Red});
}

TEST(RingsGridManagerTest, UndoRightAfterAMoveThatHoldsItsSourceDoesNotLockTheBoard) {
    BoardScene scene;
    // (0, 0) holds green under blue, which do not mix; (1, 0) is emptied first.
    scene.StartLevel(MakeLevel(Rows({{Green, Red, Red}})));
    scene.Board->AddRingAt(0, 0, Blue);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Settle());
    const size_t rings = scene.AllRings().size();

    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    EXPECT_EQ(scene.Cell(0, 0).State, CellState::WaitingForMergedRings);
    scene.Board->PerformUndo();
    // Both cells would otherwise wait for each other for ever.
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.AllRings().size(), rings);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
}

TEST(RingsGridManagerTest, UndoLeavesCollectedRingsInTheirDestination) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}}), Rows({{Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    scene.RunFrames(2);
    DestinationManager* red = scene.Destinations->GetDestinationMgrForType(Red);
    ASSERT_TRUE(red->IsCollectedRings());
    ASSERT_TRUE(scene.Board->IsLevelCompleted);

    ASSERT_TRUE(scene.Board->CanPerformUndo());
    scene.Board->PerformUndo();
    // Within the pause before the end-of-level sequence takes the rings out.
    scene.RunSeconds(0.5);
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    EXPECT_TRUE(scene.Stack(0, 0).empty());
    EXPECT_TRUE(scene.Stack(1, 0).empty());
    EXPECT_EQ(red->GetCollectedRings()->size(), 2u);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridManagerTest, ACellShakenWhileRingsFlyInLetsThemLandUpsideDown) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    scene.RunFrames(3);
    EXPECT_FALSE(scene.Board->OnSwipeUp(&scene.Cell(1, 0), true));
    EXPECT_EQ(scene.Cell(1, 0).State, CellState::WrongShake);
    ASSERT_TRUE(scene.Settle());
    const auto stack = scene.Stack(1, 0);
    ASSERT_EQ(stack.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(stack[i]->GetNode().GetLocalPosition().y,
                    0.22f * (static_cast<float>(i) + 0.5f), Eps);
    }
    // The ring that came over turned half a turn; a ring frozen mid-flight would not.
    EXPECT_NEAR(stack[1]->GetNode().GetUp().y, -1.0f, 1e-3f);
    EXPECT_NEAR(stack[0]->GetNode().GetUp().y, 1.0f, 1e-3f);
}

// Outcome.

TEST(RingsGridManagerTest, ABoardWithoutRingsIsWonOnTheFirstIdleFrame) {
    const LevelMetadata levels[] = {MakeLevel(Rows({{0, 0}, {0, 0}})), MakeLevel(LevelGrid{})};
    for (const LevelMetadata& level : levels) {
        BoardScene scene;
        scene.StartLevel(level);
        EXPECT_FALSE(scene.Board->IsLevelCompleted);
        scene.RunFrames(1);
        EXPECT_TRUE(scene.Board->IsLevelCompleted) << level.GridXSize;
        for (int32_t x = 0; x < level.GridXSize; ++x) {
            for (int32_t y = 0; y < level.GridYSize; ++y) {
                EXPECT_EQ(scene.Cell(x, y).OutlineAnimator->GetFiredTriggers(),
                          std::vector<std::string>{"StartFade"});
            }
        }
    }
}

TEST(RingsGridManagerTest, ADestinationTakesTheTopOfALongerStackOnceAndTheRestStays) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, 0, 0}}), Rows({{Red, Red, Red}})));
    for (int i = 0; i < 4; ++i) {
        scene.Board->AddRingAt(0, 0, Red);
    }
    const auto stack = scene.Stack(0, 0);
    scene.RunFrames(1);
    DestinationManager* red = scene.Destinations->GetDestinationMgrForType(Red);
    ASSERT_EQ(red->GetRingsCount(), 3);
    EXPECT_EQ(Ids(scene.Stack(0, 0)),
              (std::vector<const RingManager*>{stack[0].Get(), stack[1].Get()}));
    // Handed over bottom to top; the destination lists its top first.
    EXPECT_EQ(Ids(*red->GetCollectedRings()),
              (std::vector<const RingManager*>{stack[2].Get(), stack[3].Get(), stack[4].Get()}));
    scene.RunSeconds(2.0);
    EXPECT_EQ(scene.Stack(0, 0).size(), 2u);
    EXPECT_FALSE(scene.Board->IsLevelCompleted);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

TEST(RingsGridManagerTest, OnlyTheFirstQualifyingStackOfAColourIsCollected) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}, {Red, 0}}), Rows({{Red, Red}, {0, 0}})));
    scene.Board->AddRingAt(1, 0, Red);
    scene.Board->AddRingAt(0, 1, Red);
    scene.RunFrames(1);
    // Visited column by column: (0, 0) holds one ring, (0, 1) two, (1, 0) two.
    EXPECT_EQ(scene.Stack(0, 1).size(), 0u);
    EXPECT_EQ(scene.Stack(1, 0).size(), 2u);
    EXPECT_EQ(scene.Stack(0, 0).size(), 1u);
}

TEST(RingsGridManagerTest, TheLevelIsWonOnTheIdleFrameAfterTheLastStackLeaves) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}}), Rows({{Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    DestinationManager* red = scene.Destinations->GetDestinationMgrForType(Red);
    while (!red->IsCollectedRings() && scene.Now() < 5.0) {
        scene.RunFrames(1);
    }
    ASSERT_TRUE(red->IsCollectedRings());
    EXPECT_FALSE(scene.Board->IsLevelCompleted) << "the collecting pass saw rings";
    EXPECT_TRUE(scene.Cell(0, 0).OutlineAnimator->GetFiredTriggers().empty());
    scene.RunFrames(1);
    EXPECT_TRUE(scene.Board->IsLevelCompleted);
    EXPECT_EQ(scene.Cell(1, 0).OutlineAnimator->GetFiredTriggers(),
              std::vector<std::string>{"StartFade"});
    scene.RunSeconds(1.0);
    EXPECT_EQ(scene.Cell(1, 0).OutlineAnimator->GetFiredTriggers().size(), 1u) << "won once";
}

TEST(RingsGridManagerTest, WithoutTheMoveLimitNoNumberOfMovesLoses) {
    if (Constants::EnableStepsRestriction) {
        GTEST_SKIP() << "built with the move limit";
    }
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    scene.Levels->CurStepsRestriction = 1;
    for (int i = 0; i < 30; ++i) {
        RingsGridCellManager* from = &scene.Cell(i % 2, 0);
        ASSERT_TRUE(i % 2 == 0 ? scene.Board->OnSwipeRight(from, true)
                               : scene.Board->OnSwipeLeft(from, true));
        ASSERT_TRUE(scene.Settle());
    }
    EXPECT_FALSE(scene.Board->IsRanOutOfMoves());
    EXPECT_EQ(scene.Flow->CurGameState, GameState::InGame);
}

TEST(RingsGridManagerTest, WithTheMoveLimitTheLevelIsLostOnceItIsUsedUp) {
    if (!Constants::EnableStepsRestriction) {
        GTEST_SKIP() << "built without the move limit";
    }
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    scene.Levels->CurStepsRestriction = 12;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(scene.Flow->CurGameState, GameState::InGame) << i;
        RingsGridCellManager* from = &scene.Cell(i % 2, 0);
        ASSERT_TRUE(i % 2 == 0 ? scene.Board->OnSwipeRight(from, true)
                               : scene.Board->OnSwipeLeft(from, true));
        scene.Settle();
    }
    EXPECT_TRUE(scene.Board->IsRanOutOfMoves());
    EXPECT_EQ(scene.Flow->CurGameState, GameState::LevelFailed);

    // A pass that still hands a stack over puts the loss off to a later idle frame.
    BoardScene collecting;
    collecting.StartLevel(MakeLevel(Rows({{Red, Red, Blue}}), Rows({{Red, Red, 0}})));
    collecting.Levels->CurStepsRestriction = 1;
    ASSERT_TRUE(collecting.Board->OnSwipeRight(&collecting.Cell(0, 0), true));
    DestinationManager* red = collecting.Destinations->GetDestinationMgrForType(Red);
    while (!red->IsCollectedRings() && collecting.Now() < 5.0) {
        collecting.RunFrames(1);
    }
    ASSERT_TRUE(red->IsCollectedRings());
    EXPECT_EQ(collecting.Flow->CurGameState, GameState::InGame);
    collecting.RunFrames(1);
    EXPECT_EQ(collecting.Flow->CurGameState, GameState::LevelFailed);
}

TEST(RingsGridManagerTest, NeighboursAreTheOccupiedOnesLeftUpRightDown) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{0, Red, 0, 0}, {Green, Blue, 0, 0}, {0, Red, 0, 0}})));
    const auto neighbours = scene.Board->GetNeighbours(1, 1);
    EXPECT_EQ(neighbours, (std::vector<RingsGridCellManager*>{&scene.Cell(0, 1), &scene.Cell(1, 0),
                                                              &scene.Cell(1, 2)}));
    EXPECT_TRUE(scene.Board->HasNeighbours(1, 1));
    EXPECT_FALSE(scene.Board->HasNeighbours(3, 0));
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(2, 0), nullptr);
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(-1, 0), nullptr);
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(1, 0), &scene.Cell(1, 0));
}

// First-play guide.

TEST(RingsGridManagerTest, FirstPlayGuideShowsUntilTheFirstMoveEver) {
    MemorySettingsStore settings;
    {
        BoardScene scene(settings);
        EXPECT_TRUE(scene.Nux->IsActiveSelf()) << "fresh install";
        EXPECT_FALSE(scene.Board->GetIsNUXFinished());
        scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
        EXPECT_FALSE(scene.Nux->IsActiveSelf());
        EXPECT_EQ(settings.GetInt("pp_nux_finished", 0), 1);
        scene.Board->PerformUndo();
        ASSERT_TRUE(scene.Settle());
        EXPECT_FALSE(scene.Nux->IsActiveSelf()) << "undo changes nothing";
    }
    BoardScene relaunch(settings);
    EXPECT_FALSE(relaunch.Nux->IsActiveSelf());
    EXPECT_TRUE(relaunch.Board->GetIsNUXFinished());
}

} // namespace
} // namespace tintrove::boardtest
