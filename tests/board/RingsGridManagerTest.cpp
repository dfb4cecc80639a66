// The board: level start and teardown, the layout, queued rings, moves and
// their history, undo and reset, the outcome check and the first-play guide.
#include "board/RingsGridManager.h"

#include "BoardTestScene.h"
#include "core/Constants.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tintrove::boardtest {
namespace {

constexpr float Eps = 1e-4f;
constexpr uint32_t Purple = 0x800080FFu;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, Eps) << what;
}

// Compares rings by identity, since stacks of one colour look the same in any order. The pointers
// own nothing and are good for comparison while the rings exist.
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
    // Screen y grows upwards here, so the row at the top of the picture has the larger y.
    EXPECT_GT(scene.ScreenPointOf(0, 0).y, scene.ScreenPointOf(0, 1).y);
    EXPECT_LT(scene.ScreenPointOf(0, 0).x, scene.ScreenPointOf(1, 0).x);
}

// Cells are one unit apart. The expected position is x = column - (width - 1) / 2 and z = (height
// - 1) / 2 - row. On the 4 x 4 board, cell (1, 2) therefore lies at 1 - 1.5 = -0.5 and 1.5 - 2 =
// -0.5. Even sizes put the centre between cells, odd sizes on one.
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
        // A level grid is indexed by column first and row second, so the outer vector has the
        // board's width.
        const LevelGrid full(static_cast<size_t>(c.Width),
                             std::vector<uint32_t>(static_cast<size_t>(c.Height), Red));
        scene.StartLevel(MakeLevel(full));
        EXPECT_EQ(scene.Board->GetGridXSize(), c.Width);
        EXPECT_EQ(scene.Board->GetGridYSize(), c.Height);
        for (const auto& [cell, position] : c.Expected) {
            const std::string what = std::to_string(c.Width) + "x" + std::to_string(c.Height) +
                                     " cell " + std::to_string(cell.x) + "," +
                                     std::to_string(cell.y);
            ExpectNear(scene.Cell(cell.x, cell.y).GetNode().GetLocalPosition(), position, what);
            ExpectNear(scene.Cell(cell.x, cell.y).GetStartLocalPos(), position, what);
            // The same position is expected in local and in world space, which holds because the
            // board node adds no offset, turn or scale in this scene.
            ExpectNear(scene.Board->GetGridCellWorldPos(cell.x, cell.y), position, what);
            EXPECT_EQ(scene.Cell(cell.x, cell.y).XIdx, cell.x);
            EXPECT_EQ(scene.Cell(cell.x, cell.y).YIdx, cell.y);
        }
    }
}

// A layout value of 0 is what blocks a cell; having no rings is not enough. The swipe at the end
// checks that difference by emptying (1, 1), which has to remain open for later moves.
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
    // A ring is 0.22 high and is placed by its centre, so the lowest one rests at half of that.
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

// The middle cell is filled from both sides, one settled move after the other, because a swipe
// onto a cell whose rings are still moving would count a step and move nothing.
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
    // The board height is the top edge of the tallest stack, 0.66 for three rings, and not the
    // centre of its upper ring at 0.55.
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
        // The cell tilts about x and z and does not turn about y. Up to 6 degrees on each of the
        // two axes gives the bound of 6 * sqrt(2), about 8.49 degrees, on the whole turn.
        EXPECT_NEAR(tilt.y, 0.0f, 1e-3f);
        EXPECT_LE(Quat::Angle(before, cell.GetNode().GetRotation()), 6.0f * std::sqrt(2.0f) + Eps);
    }
    scene.RunFrames(1); // 0.3125 s
    EXPECT_EQ(cell.State, CellState::Idle);
    // The rotation is compared exactly, with no tolerance. The shake has to put the stored
    // rotation back and not merely swing close to it, or repeated shakes would add up to a lean.
    EXPECT_EQ(cell.GetNode().GetRotation(), before);
    EXPECT_EQ(cell.RingMgrsInCell[0]->GetState(), RingState::Idle);
}

// The first move empties (0, 0) so that there is a free cell to serve. Of the four requests one
// produces a ring. The others are dropped without an error: their cell is occupied, off the board,
// or filled by the time they come of age.
TEST(RingsGridManagerTest, NewRingRequestsAreServedOnceOlderThanThreeTenths) {
    BoardScene scene;
    scene.Driver.SetDelta(0.05f);
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Blue}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    const size_t ringsBefore = scene.AllRings().size();

    const auto now = static_cast<float>(scene.Now());
    for (const NewRingRequest& request : {
             NewRingRequest(Green, 0, 0, now),        // an empty cell: served
             NewRingRequest(Red, 2, 0, now),          // an occupied cell: dropped
             NewRingRequest(Blue, 7, 0, now),         // off the board: dropped
             NewRingRequest(Green, 0, 0, now + 0.2f), // younger; by then the cell is full
         }) {
        scene.Board->AddNewRingRequest(request);
    }
    // The two times bracket the moment of service: the last frame without the ring must lie at an
    // age of 0.3 s or less, and the first frame with it beyond 0.3 s. Reaching 0.3 s exactly is
    // not yet enough.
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
    // The times are narrowed to float before subtracting because the request carries its time as a
    // float. Mixing in a double could shift the comparison at the limit.
    EXPECT_GT(static_cast<float>(servedAt) - now, 0.3f);
    EXPECT_LE(static_cast<float>(lastUnserved) - now, 0.3f);
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Stack(0, 0)[0]->GetState(), RingState::Spawning) << "alone, so it pops out";
    // The request stamped 0.2 s later is still too young at this point and has to stay in the
    // queue while the older ones leave it.
    ASSERT_EQ(scene.Board->GetNewRingReqs().size(), 1u);

    // The remaining request comes of age 0.5 s after the start, and this run goes beyond that. Its
    // cell now holds the green ring, so it is discarded and the total stays at one new ring.
    scene.RunSeconds(0.3);
    EXPECT_TRUE(scene.Board->GetNewRingReqs().empty());
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Blue});
    EXPECT_EQ(scene.AllRings().size(), ringsBefore + 1);
    EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty());
}

// The old board is left with as much unfinished business as possible: two moves in the history, a
// queued ring and a reset that has begun but not ended. None of it may reach the next level.
TEST(RingsGridManagerTest, LevelStartClearsTheOldBoardEvenWhileAResetRuns) {
    BoardScene scene;
    const LevelMetadata first = MakeLevel(Rows({{Red, Red, Blue, Blue}}));
    scene.StartLevel(first);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(3, 0), true));
    ASSERT_TRUE(scene.Settle());
    // These handles do not keep a ring alive. They turn false once the ring is destroyed, which is
    // what the loop after the second level start relies on.
    std::vector<Ref<RingManager>> oldRings;
    for (RingManager* ring : scene.AllRings()) {
        oldRings.emplace_back(ring);
    }
    scene.Board->AddNewRingRequest(NewRingRequest(Green, 0, 0, static_cast<float>(scene.Now())));
    scene.Board->PerfromReset();
    scene.RunFrames(3);

    scene.StartLevel(MakeLevel(Rows({{Green, Green}, {Green, 0}})));
    for (const Ref<RingManager>& ring : oldRings) {
        EXPECT_FALSE(ring) << "a ring of the old level survived";
    }
    EXPECT_TRUE(scene.Board->GetMoveHistory().GetGridChanges().empty());
    EXPECT_TRUE(scene.Board->GetNewRingReqs().empty());
    EXPECT_FALSE(scene.Board->GetIsLevelCompleted());
    // The repeat is looked up by this exact string, spelling included, so a rename of the method
    // has to change the string as well.
    EXPECT_FALSE(scene.Board->IsInvoking("PerfromReset"));

    // One second is longer than the age at which a queued ring is served and than the pause
    // between the undos of a reset, so leftovers of either kind would show up by now.
    scene.RunSeconds(1.0);
    EXPECT_EQ(scene.Colors(0, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(1, 0), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.Colors(0, 1), std::vector<uint32_t>{Green});
    EXPECT_EQ(scene.AllRings().size(), 3u);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

// Both levels are the same on purpose. The coordinates of the old move are then valid on the new
// board too, so a leftover undo would find real cells to act on and disturb the single red rings.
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

// A good level is started first, so a failed start also has to take down the board that was there.
// The size cases alter the stated size after the layout is built: a 2 x 1 layout that claims three
// rows is refused with the text 2 x 3.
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
        // Clearing the log leaves the broken start as the sole source of the messages checked
        // below.
        scene.TheScene.GetLog().Clear();
        c.Break(scene);
        // The start is called on the board directly, because the scene's StartLevel takes a level
        // of its own and the cases need the altered one to remain loaded.
        scene.Board->StartNewGame();
        EXPECT_FALSE(scene.Board->HasBoard()) << c.Name;
        EXPECT_EQ(scene.AllRings().size(), 0u) << c.Name;
        const auto errors = scene.TheScene.GetLog().Errors();
        ASSERT_FALSE(errors.empty()) << c.Name;
        // The reason is expected as the first message, ahead of any errors that follow from it.
        EXPECT_NE(errors.front().find(c.Error), std::string::npos) << c.Name << ": " << errors[0];
        scene.RunFrames(5); // the frame goes on without a board
        // Having no board is different from having a board without rings. The latter is won on its
        // first idle frame, while a failed start must not count as a win.
        EXPECT_FALSE(scene.Board->GetIsLevelCompleted()) << c.Name;
        // With no cells to measure, the height is the lowest float, the neutral start value for a
        // maximum, and not 0. Callers have to expect it before using the number for placement.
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

// Turns a direction from a table row into the matching board call. Unknown leaves the switch and
// reports a refused move. There is no default branch, so compilers that check enum switches can
// point out a direction that gets added later.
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

// Legality looks at the bottom rings of the two stacks, the target's state and the board's edges.
// Each row runs once as a drag and once as a finished gesture: the answer is the same, but a
// refusal is shown to the player just for the finished one.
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
            // The stack is copied before the swipe because an accepted move empties the cell
            // straight away, and the later checks need to know what it held.
            const auto moved = from.RingMgrsInCell;
            const bool hasRings = !moved.empty();
            const std::string what = std::string(c.Name) + (isActionDone ? " (final)" : " (drag)");

            EXPECT_EQ(Swipe(*scene.Board, &from, c.Direction, isActionDone), c.Accepted) << what;
            EXPECT_EQ(scene.Board->GetCurStepCount(), c.Accepted ? 1 : 0) << what;
            if (c.Accepted) {
                ASSERT_EQ(scene.Board->GetMoveHistory().GetGridChanges()[0].Changes.size(), 1u)
                    << what;
                EXPECT_TRUE(from.RingMgrsInCell.empty()) << what;
                continue;
            }
            // Two conditions have to meet for the shake and its sound: the gesture has ended and
            // there is a ring to shake. The blocked cell (0, 1) holds none, so its refused swipe
            // stays silent even when final.
            const bool shakes = isActionDone && hasRings;
            EXPECT_EQ(from.State, shakes ? CellState::WrongShake : CellState::Idle) << what;
            EXPECT_EQ(scene.WrongSound->GetPlayCount(), shakes ? 1 : 0) << what;
            EXPECT_EQ(Ids(from.RingMgrsInCell), Ids(moved)) << what;
        }
    }
}

// A blocked cell refuses a stack, but a cell that merely ran empty accepts one, without any colour
// to match. Red moves to (1, 0) and the pair then moves back onto the empty (0, 0).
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

// Two moves build a stack of three on (2, 0) and leave (1, 0) empty. Moving r1, r2, r3 there must
// give r3, r2, r1 from the bottom, and the undo turns them over again. As the rings are all red,
// identity is what shows the order.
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
    // The step count drops as soon as the undo is called, before the rings have flown back. Code
    // that reads the count must not wait for the landing.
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

// A legal swipe is accepted and counted even when a cell is still busy, so it returns true and
// leaves a history entry with no changes. Undoing that entry lowers the count from 2 to 1 and must
// leave the first move's rings where they are.
TEST(RingsGridManagerTest, ASwipeThatFindsACellBusyCountsAStepAndMovesNothing) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    // The first stack is still in the air above (1, 0).
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    EXPECT_EQ(scene.Board->GetCurStepCount(), 2);
    EXPECT_TRUE(scene.Board->GetMoveHistory().GetGridChanges()[1].Changes.empty());
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Red});
    ASSERT_TRUE(scene.Settle());

    const auto before = scene.Stack(1, 0);
    scene.Board->PerformUndo();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(Ids(scene.Stack(1, 0)), Ids(before));
    EXPECT_EQ(scene.Colors(2, 0), std::vector<uint32_t>{Red});
}

// A held Ctrl+Z or a double tap once let a swipe come in the frame in which a
// mixed stack had landed but not yet been scanned: the stack moved on, nothing
// released the cell it came from, and the board never rested again.
TEST(RingsGridManagerTest, ALandedStackStaysBusyUntilItsScanAndItsSourceIsAlwaysReleased) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Blue}, {Red, Blue}}), {}, {Rule(Red, Blue, Purple)}));
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(1, 1), true));
    RingsGridCellManager& taker = scene.Cell(0, 1);
    RingsGridCellManager& giver = scene.Cell(1, 1);
    // This looks at the rings' own states, which become idle on landing. The cell's
    // AreAllRingsIdle must still say no at that moment, because the landed stack has not been
    // scanned yet. The gap between the two answers is the frame this test needs.
    const auto landed = [&taker] {
        return std::all_of(
            taker.RingMgrsInCell.begin(), taker.RingMgrsInCell.end(),
            [](const Ref<RingManager>& ring) { return ring->GetState() == RingState::Idle; });
    };
    while (!landed() && scene.Now() < 2.0) {
        scene.RunFrames(1);
    }
    // The rings rest, and the scan that merges them comes in the next step.
    ASSERT_TRUE(landed());
    ASSERT_FALSE(taker.IsMerging);
    EXPECT_FALSE(taker.AreAllRingsIdle());
    EXPECT_EQ(giver.GetState(), CellState::WaitingForMergedRings);

    ASSERT_TRUE(scene.Board->OnSwipeUp(&taker, true));
    EXPECT_TRUE(scene.Board->GetMoveHistory().GetGridChanges().back().Changes.empty())
        << "the unscanned stack is busy: the swipe counts and moves nothing";
    ASSERT_TRUE(scene.Settle());
    // Both rings stay on the taking cell as purple, so nothing flies back to the giver. Its
    // release therefore cannot depend on a returning ring landing there.
    EXPECT_EQ(giver.GetState(), CellState::Idle);
    EXPECT_EQ(scene.Colors(0, 1), (std::vector<uint32_t>{Purple, Purple}));
    // Not frozen: the next swipe, onto the released cell, moves and counts.
    ASSERT_TRUE(scene.Board->OnSwipeDown(&scene.Cell(1, 0), true));
    EXPECT_EQ(scene.Board->GetMoveHistory().GetGridChanges().back().Changes.size(), 1u);
    ASSERT_TRUE(scene.Settle());
    // Three steps are counted: the first move, the swipe that found the stack busy and the swipe
    // onto the released cell.
    EXPECT_EQ(scene.Board->GetCurStepCount(), 3);
}

// The merge of a move finishes after a swipe that found its target busy; that
// merge is the move's, so undoing the empty entry replays nothing.
TEST(RingsGridManagerTest, UndoingASwipeThatFoundACellBusyOnlyLowersTheCount) {
    // Red onto green starts a merge on (1, 0), and a second swipe arrives during it. The history
    // then ends with an empty entry although the board still changes afterwards. Those later
    // changes belong to the first entry and must not be credited to the empty one.
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Green, Red}}), {}, {Rule(Red, Green, Yellow)}));
    const std::string start = DescribeBoard(*scene.Board, *scene.Destinations);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    while (!scene.Cell(1, 0).IsMerging && scene.Now() < 2.0) {
        scene.RunFrames(1);
    }
    ASSERT_TRUE(scene.Cell(1, 0).IsMerging);
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    ASSERT_TRUE(scene.Board->GetMoveHistory().GetGridChanges().back().Changes.empty());
    ASSERT_TRUE(scene.Settle());
    // The board, the merge sounds and the haptics are recorded after the merge has finished, so
    // anything the first undo sets off shows up as a difference.
    const std::string afterMerge = DescribeBoard(*scene.Board, *scene.Destinations);
    const int merges = scene.MergeSound->GetPlayCount();
    const size_t haptics = scene.TheScene.GetHaptics().GetPlayed().size();

    scene.Board->PerformUndo();
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    // The rings are checked frame by frame because a replayed merge would be over by the end of
    // the run. A look at the final board alone could miss it.
    for (int frame = 0; frame < 60; ++frame) {
        scene.RunFrames(1);
        for (const RingManager* ring : scene.AllRings()) {
            ASSERT_NE(ring->GetState(), RingState::Merging) << "frame " << frame;
        }
    }
    EXPECT_EQ(scene.MergeSound->GetPlayCount(), merges);
    EXPECT_EQ(scene.TheScene.GetHaptics().GetPlayed().size(), haptics);
    EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), afterMerge);

    // This second undo reaches the real move. It has to take back the merge together with the
    // flip, so that the two yellow rings are red and green again on their own cells.
    scene.Board->PerformUndo();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), start);
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
}

// The first undo happens within the call itself, so the count is 2 at once. The wait after it is
// 0.15 s, the last move having carried one ring; the wait after the two-ring move is 0.18 s. The
// times are read once per frame, hence the tolerance of 0.011.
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
    // A second run in parallel would take another step back right here and bring the count to 1,
    // so the count of 2 below shows that the press was ignored.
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
    // The repeat has to cancel itself once the history is empty; otherwise it would go on and take
    // back the player's next move.
    EXPECT_FALSE(scene.Board->IsInvoking("PerfromReset")) << "the reset stops by itself";
    EXPECT_FALSE(scene.Board->HasPendingUndo());
    ASSERT_TRUE(scene.Settle());
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(Ids(scene.Stack(x, 0)), start[static_cast<size_t>(x)]) << x;
    }
}

// Undo needs a history entry, the InGame state and a level that is not yet completed. The three
// refusals below remove one of these at a time.
TEST(RingsGridManagerTest, UndoIsAllowedWhilePlayingButNotOnceTheBoardIsCleared) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}}), Rows({{Red, Red}})));
    EXPECT_FALSE(scene.Board->CanPerformUndo()) << "no history";
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    EXPECT_TRUE(scene.Board->CanPerformUndo());
    scene.Flow->CurGameState = GameState::LevelFailed;
    EXPECT_FALSE(scene.Board->CanPerformUndo());
    scene.Flow->CurGameState = GameState::InGame;

    // Won: the end-of-level sequence owns the rings, and neither undo nor reset
    // takes them back or lowers the step count the stars are counted from.
    ASSERT_TRUE(scene.Settle());
    // The win comes on the idle frame after the one in which the stack is handed over, so two
    // frames are enough to get there from a settled board.
    scene.RunFrames(2);
    ASSERT_TRUE(scene.Board->GetIsLevelCompleted());
    EXPECT_FALSE(scene.Board->CanPerformUndo());
    scene.Board->PerformUndo();
    scene.Board->PerfromReset();
    scene.RunSeconds(0.5); // within the pause before the sequence takes the rings out
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(scene.Destinations->GetDestinationMgrForType(Red)->GetCollectedRings()->size(), 2u);
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

// Undo after the moved rings went on: whatever the move set off, and whenever
// the undo comes, the board is put back exactly as it was before the move; a
// redo then leaves exactly the board the move left.

// Runs frames until `done` holds; false after two seconds.
bool RunUntil(BoardScene& scene, const std::function<bool()>& done) {
    // The condition is tested before a frame is run, so one that already holds costs no time. The
    // cases that undo with the stack still in the air depend on this. The return after the loop
    // looks once more at the state left by the last frame.
    for (int frame = 0; frame < 200; ++frame) {
        if (done()) {
            return true;
        }
        scene.RunFrames(1);
    }
    return done();
}

// A case pairs a starting board with the moment of the undo. The move is from (0, 0) to the right
// throughout, so the setups differ in what that move sets off: a merge with a return, a held
// source, a collection or a chain of merges.
TEST(RingsGridManagerTest, UndoPutsBackExactlyTheBoardBeforeTheMoveAndRedoTheBoardAfterIt) {
    const std::vector<ColorMixingRule> redGreen = {Rule(Red, Green, Yellow)};
    // Green onto red, red: the pair merges to the bottom, yellow, yellow, and
    // the red ring left on top flips back onto the source.
    auto mergeAndReturn = [&](BoardScene& s) {
        s.StartLevel(MakeLevel(Rows({{Green, Red}}), {}, redGreen));
        s.Board->AddRingAt(1, 0, Red);
    };
    // Blue on green, which do not mix, lands on an emptied cell upside down:
    // green flips back while the source waits for it.
    auto heldSource = [](BoardScene& s) {
        s.StartLevel(MakeLevel(Rows({{Green, Red, Red}})));
        s.Board->AddRingAt(0, 0, Blue);
        s.Board->OnSwipeRight(&s.Cell(1, 0), true);
    };
    // Two reds make the red destination's stack; the greens keep the board in play.
    auto collection = [](BoardScene& s) {
        const LevelGrid layout = Rows({{Red, Red, Green, Green}});
        s.StartLevel(MakeLevel(layout, layout));
    };
    // Green onto blue, red (green may land on blue): red and green mix, then
    // yellow and blue.
    auto chain = [&](BoardScene& s) {
        s.StartLevel(MakeLevel(
            Rows({{Green, Blue}}), {},
            {Rule(Red, Green, Yellow), Rule(Yellow, Blue, White), Rule(Green, Blue, Cyan)}));
        s.Board->AddRingAt(1, 0, Red);
    };
    // The moments range from directly after the swipe, through the merge or the collection, to the
    // settled board. An undo may therefore have to take back changes that are still going on.
    auto merging = [](BoardScene& s) { return s.Cell(1, 0).IsMerging; };
    auto collected = [](BoardScene& s) {
        return s.Destinations->GetDestinationMgrForType(Red)->IsCollectedRings();
    };
    auto settled = [](BoardScene& s) { return s.BoardIdle(); };
    auto inTheAir = [](BoardScene&) { return true; };

    struct Case {
        const char* Name;
        std::function<void(BoardScene&)> Setup;
        std::function<bool(BoardScene&)> UndoWhen;
    };
    const Case cases[] = {
        {"merged and returned, at rest", mergeAndReturn, settled},
        {"merged and returned, during the merge", mergeAndReturn, merging},
        {"merged and returned, with the stack in the air", mergeAndReturn, inTheAir},
        {"a held source, at rest", heldSource, settled},
        {"a held source, with the stack in the air", heldSource, inTheAir},
        {"a collected stack, at rest", collection, settled},
        {"a collected stack, as it flies in", collection, collected},
        {"merges that mix again, at rest", chain, settled},
        {"merges that mix again, during the first merge", chain, merging},
    };
    for (const Case& c : cases) {
        // The same level played on without the undo: what the redo must give.
        BoardScene twin;
        // A second scene plays the same move without interruption. Its final board is the
        // yardstick for the redo, so the expected result does not have to be written out by hand
        // for the cases.
        c.Setup(twin);
        ASSERT_TRUE(twin.Settle()) << c.Name;
        ASSERT_TRUE(twin.Board->OnSwipeRight(&twin.Cell(0, 0), true)) << c.Name;
        ASSERT_TRUE(twin.Settle()) << c.Name;
        const std::string after = DescribeBoard(*twin.Board, *twin.Destinations);

        BoardScene scene;
        c.Setup(scene);
        ASSERT_TRUE(scene.Settle()) << c.Name;
        // The count is read and not assumed to be 0, because the held-source setup has already
        // made a move of its own.
        const int32_t steps = scene.Board->GetCurStepCount();
        const std::string before = DescribeBoard(*scene.Board, *scene.Destinations);
        // Levels without a destination layout have no indicator, which the null pointer stands
        // for. Where there is one, its position is checked separately, next to the board
        // description.
        SceneNode* indicator =
            scene.Destinations->Destinations.empty()
                ? nullptr
                : scene.Destinations->Destinations.begin()->second->TargetIndicatorGO.Get();
        const Vec3 indicatorBefore = indicator ? indicator->GetLocalPosition() : Vec3{};

        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true)) << c.Name;
        ASSERT_TRUE(RunUntil(scene, [&] { return c.UndoWhen(scene); })) << c.Name;
        scene.Board->PerformUndo();
        ASSERT_TRUE(scene.Settle()) << c.Name;
        scene.RunSeconds(0.5); // long enough for any indicator still to rise

        EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), before) << c.Name;
        EXPECT_EQ(scene.Board->GetCurStepCount(), steps) << c.Name;
        if (indicator != nullptr) {
            ExpectNear(indicator->GetLocalPosition(), indicatorBefore, c.Name);
        }
        for (RingManager* ring : scene.AllRings()) {
            EXPECT_EQ(ring->GetState(), RingState::Idle) << c.Name;
            // An undo during a merge could leave a ring with the right type but a colour from the
            // middle of the change. Comparing the shown colour with the type catches that.
            EXPECT_EQ(ring->GetCurrentColor(), Types::ConvertUIntToColor32(ring->Type)) << c.Name;
        }
        EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "") << c.Name;
        EXPECT_EQ(scene.CheckRestingPlacement(), "") << c.Name;

        scene.Board->PerformRedo();
        ASSERT_TRUE(scene.Settle()) << c.Name;
        EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), after) << c.Name;
        EXPECT_EQ(scene.Board->GetCurStepCount(), steps + 1) << c.Name;
        // The redo uses up the single undone entry, so none may be left to play.
        EXPECT_FALSE(scene.Board->CanPerformRedo()) << c.Name;
        EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "") << c.Name;
        EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty()) << c.Name;
    }
}

TEST(RingsGridManagerTest, RedoPlaysTheUndoneMovesForwardUntilANewMoveIsMade) {
    BoardScene scene;
    // At rest with no undo or redo still to play.
    const auto settle = [&scene] {
        // Waiting for the queued undos and redos comes first, since the board can be at rest
        // between two of them. If they are not done within the limit of RunUntil, Settle is not
        // run and the whole wait fails.
        return RunUntil(scene,
                        [&scene] {
                            return !scene.Board->HasPendingUndo() && !scene.Board->HasPendingRedo();
                        }) &&
               scene.Settle();
    };
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}, {Green, Green, Green}})));
    const std::string start = DescribeBoard(*scene.Board, *scene.Destinations);
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(settle());
    // A swipe that finds its cell busy counts a step and moves nothing.
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(1, 0), true));
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(2, 0), true));
    ASSERT_TRUE(settle());
    // The second move brought two rings onto the red one at (2, 0). The swipe back out found them
    // still moving, so the stack of three stays although three steps have been counted.
    ASSERT_EQ(scene.Colors(2, 0), (std::vector<uint32_t>{Red, Red, Red}));
    const std::string moved = DescribeBoard(*scene.Board, *scene.Destinations);
    EXPECT_FALSE(scene.Board->CanPerformRedo()) << "nothing undone yet";

    scene.Board->PerfromReset();
    // Pressed while the reset still runs: each redo waits for the board to rest.
    scene.RunFrames(2);
    scene.Board->PerformRedo();
    ASSERT_TRUE(settle());
    EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), start)
        << "a redo asked for during the reset goes with the undo that follows it";
    // The three requests are made in one go and have to be queued, then played in order.
    // CanPerformRedo already counts queued requests as used, which is why it answers no before a
    // single one has run.
    for (int redo = 0; redo < 3; ++redo) {
        scene.Board->PerformRedo();
    }
    EXPECT_FALSE(scene.Board->CanPerformRedo()) << "every undone move is asked for";
    ASSERT_TRUE(settle());
    EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), moved);
    // The redone swipe that moved nothing still raises the count, so the result is 3 and not 2.
    EXPECT_EQ(scene.Board->GetCurStepCount(), 3);

    scene.Board->PerformUndo();
    scene.Board->PerformUndo();
    ASSERT_TRUE(settle());
    // The two undos leave the count at 1 and two entries to redo. The swipe on the green row then
    // drops both, and the redo after it has no effect: the count ends at 2, one old move and the
    // new one.
    EXPECT_EQ(scene.Board->GetMoveHistory().GetRedoCount(), 2);
    ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(1, 1), true));
    EXPECT_FALSE(scene.Board->CanPerformRedo()) << "a new move forgets the undone ones";
    scene.Board->PerformRedo();
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 2);
    EXPECT_TRUE(scene.TheScene.GetLog().Errors().empty());
}

// The gaps are in frames and shift the second move and the undos through the phases of the first
// move. With gap 0 both swipes and both undos fall into the same frame. The two moves use separate
// rows, so neither finds the other's cells busy.
TEST(RingsGridManagerTest, QuickUndosAndResetsEndOnTheStartExactly) {
    // Green onto red mixes on row 0 while red onto red moves on row 1; the
    // second move comes while the first is still under way.
    const LevelMetadata level =
        MakeLevel(Rows({{Green, Red}, {Red, Red}}), {}, {Rule(Red, Green, Yellow)});
    for (const int gap : {0, 1, 2, 5, 9, 20}) {
        for (const bool reset : {false, true}) {
            const std::string what = "gap " + std::to_string(gap) + (reset ? ", reset" : ", undos");
            BoardScene scene;
            scene.StartLevel(level);
            const std::string start = DescribeBoard(*scene.Board, *scene.Destinations);
            ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true)) << what;
            scene.RunFrames(gap);
            ASSERT_TRUE(scene.Board->OnSwipeLeft(&scene.Cell(1, 1), true)) << what;
            scene.RunFrames(gap);
            if (reset) {
                scene.Board->PerfromReset();
            } else {
                scene.Board->PerformUndo();
                scene.RunFrames(gap);
                scene.Board->PerformUndo();
            }
            ASSERT_TRUE(scene.Settle()) << what;
            // The extra frames give a late effect, such as a ring returning after the board seemed
            // at rest, the time to spoil the comparison.
            scene.RunFrames(20);
            EXPECT_EQ(DescribeBoard(*scene.Board, *scene.Destinations), start) << what;
            EXPECT_EQ(scene.Board->GetCurStepCount(), 0) << what;
            EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "") << what;
            EXPECT_EQ(scene.CheckRestingPlacement(), "") << what;
        }
    }
}

// A swipe off the board is refused and shakes its cell even while a ring is still on its way
// there. The shake must not stop that ring: it has to finish its half turn and rest at 0.33 above
// the ring at 0.11.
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
    // One board has four blocked cells, the other has no cells at all and a size of 0 x 0. Both
    // are built boards, so having no rings left counts as a win, but not before a frame has looked
    // at them.
    const LevelMetadata levels[] = {MakeLevel(Rows({{0, 0}, {0, 0}})), MakeLevel(LevelGrid{})};
    for (const LevelMetadata& level : levels) {
        BoardScene scene;
        scene.StartLevel(level);
        EXPECT_FALSE(scene.Board->GetIsLevelCompleted());
        scene.RunFrames(1);
        EXPECT_TRUE(scene.Board->GetIsLevelCompleted()) << level.GridXSize;
        for (int32_t x = 0; x < level.GridXSize; ++x) {
            for (int32_t y = 0; y < level.GridYSize; ++y) {
                // The blocked cells fire the outline fade too, and the exact list shows that it
                // was fired once per cell.
                EXPECT_EQ(scene.Cell(x, y).OutlineAnimator->GetFiredTriggers(),
                          std::vector<std::string>{"StartFade"});
            }
        }
    }
}

// The destination layout names red three times, so the red destination wants three rings. Of five
// it takes the upper three and leaves two, which are too few for another collection and keep the
// level from being won.
TEST(RingsGridManagerTest, ADestinationTakesTheTopOfALongerStackOnceAndTheRestStays) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, 0, 0}}), Rows({{Red, Red, Red}})));
    for (int i = 0; i < 4; ++i) {
        scene.Board->AddRingAt(0, 0, Red);
    }
    const auto stack = scene.Stack(0, 0);
    // Rings added directly are at rest, so a single idle frame is enough for the collecting pass
    // to find the stack.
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
    EXPECT_FALSE(scene.Board->GetIsLevelCompleted());
    EXPECT_EQ(scene.CheckEveryRingInOnePlace(), "");
}

// Two stacks have the two red rings the destination wants. The order of the visit decides: (0, 1)
// is reached before (1, 0) because columns are walked first. A walk row by row would take (1, 0)
// instead.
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
    // The loop stops on the very frame in which the stack is handed over. A wait until the board
    // is settled could run past it and miss the frame in which the level is not yet won.
    while (!red->IsCollectedRings() && scene.Now() < 5.0) {
        scene.RunFrames(1);
    }
    ASSERT_TRUE(red->IsCollectedRings());
    EXPECT_FALSE(scene.Board->GetIsLevelCompleted()) << "the collecting pass saw rings";
    EXPECT_TRUE(scene.Cell(0, 0).OutlineAnimator->GetFiredTriggers().empty());
    scene.RunFrames(1);
    EXPECT_TRUE(scene.Board->GetIsLevelCompleted());
    EXPECT_EQ(scene.Cell(1, 0).OutlineAnimator->GetFiredTriggers(),
              std::vector<std::string>{"StartFade"});
    scene.RunSeconds(1.0);
    EXPECT_EQ(scene.Cell(1, 0).OutlineAnimator->GetFiredTriggers().size(), 1u) << "won once";
}

// The stack swings between the two cells thirty times against a limit of 1. Even turns go right
// and odd turns go left, and after the first one the target is the cell just emptied.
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

// The state is checked before each swipe, so the level is still in play with eleven of twelve
// moves used. The loss comes after the twelfth move, when the board has settled again.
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
    // Blue has no destination, so the board is not cleared by the collection and the level cannot
    // be won instead. The limit of one move is used up by the very move that completes the red
    // stack.
    collecting.StartLevel(MakeLevel(Rows({{Red, Red, Blue}}), Rows({{Red, Red, 0}})));
    collecting.Levels->CurStepsRestriction = 1;
    ASSERT_TRUE(collecting.Board->OnSwipeRight(&collecting.Cell(0, 0), true));
    DestinationManager* red = collecting.Destinations->GetDestinationMgrForType(Red);
    while (!red->IsCollectedRings() && collecting.Now() < 5.0) {
        collecting.RunFrames(1);
    }
    ASSERT_TRUE(red->IsCollectedRings());
    // The frame that hands the stack over leaves the game running although no move is left. The
    // next idle frame has nothing to collect and declares the loss.
    EXPECT_EQ(collecting.Flow->CurGameState, GameState::InGame);
    collecting.RunFrames(1);
    EXPECT_EQ(collecting.Flow->CurGameState, GameState::LevelFailed);
}

// The order of the result is part of what is checked: left (0, 1), up (1, 0), then down (1, 2).
// The right cell (2, 1) holds no ring and is left out without a gap. Cells without rings and
// positions off the board both come back as null.
TEST(RingsGridManagerTest, NeighboursAreTheOccupiedOnesLeftUpRightDown) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{0, Red, 0, 0}, {Green, Blue, 0, 0}, {0, Red, 0, 0}})));
    const auto neighbours = scene.Board->GetNeighbours(1, 1);
    EXPECT_EQ(neighbours, (std::vector<const RingsGridCellManager*>{
                              &scene.Cell(0, 1), &scene.Cell(1, 0), &scene.Cell(1, 2)}));
    EXPECT_TRUE(scene.Board->HasNeighbours(1, 1));
    // This cell has one neighbour to the left and one below, both without rings, so the answer is
    // no even though cells exist there.
    EXPECT_FALSE(scene.Board->HasNeighbours(3, 0));
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(2, 0), nullptr);
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(-1, 0), nullptr);
    EXPECT_EQ(scene.Board->GetOccupiedGridCell(1, 0), &scene.Cell(1, 0));
}

// First-play guide.

TEST(RingsGridManagerTest, FirstPlayGuideShowsUntilTheFirstMoveEver) {
    // The store is declared outside the inner block, so it outlives the first scene. Building a
    // second scene on it then acts like starting the game again with the saved settings.
    MemorySettingsStore settings;
    {
        BoardScene scene(settings);
        EXPECT_TRUE(scene.Nux->IsActiveSelf()) << "fresh install";
        EXPECT_FALSE(scene.Board->GetIsNUXFinished());
        scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
        EXPECT_FALSE(scene.Nux->IsActiveSelf());
        // The first move writes the flag at once, with no need to finish the level. The key is the
        // link between two runs, so changing it would show the guide again to players who have
        // already seen it.
        EXPECT_EQ(settings.GetInt("pp_nux_finished", 0), 1);
        scene.Board->PerformUndo();
        ASSERT_TRUE(scene.Settle());
        EXPECT_FALSE(scene.Nux->IsActiveSelf()) << "undo changes nothing";
    }
    BoardScene relaunch(settings);
    // The guide has to be hidden from the start, before a level is loaded, because the saved flag
    // is read while the board is set up.
    EXPECT_FALSE(relaunch.Nux->IsActiveSelf());
    EXPECT_TRUE(relaunch.Board->GetIsNUXFinished());
}

} // namespace
} // namespace tintrove::boardtest
