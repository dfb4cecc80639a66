// Swipe input through the real pointer path: a camera looks down at the board,
// the test feeds mouse or touch phases frame by frame and the board picks the
// cell, measures the drag in pixels and asks for at most one move per press.
#include "BoardTestScene.h"
#include "board/RingsGridManager.h"

#include <gtest/gtest.h>

namespace tintrove::boardtest {
namespace {

// Offsets are in screen pixels with positive y pointing up, so a positive dy drags towards row 0.
Vec2 Offset(Vec2 point, float dx, float dy) {
    return {point.x + dx, point.y + dy};
}

TEST(RingsGridManagerInputTest, DragThresholds) {
    struct Case {
        float Dx;
        float Dy;
        // Where the centre stack of a 3 x 3 board of reds ends up; (1, 1) for no move.
        Vec2Int Target;
    };
    // The larger axis gives the direction, and it must lead the other by more than 8 pixels. (5,
    // 20) leads by 15 and goes up; (-30, 2) leads by 28 and goes left.
    const Case cases[] = {
        {5, 20, {1, 0}},  // up is the row with the smaller index
        {13, 20, {1, 1}}, // too close to a diagonal: 7 is not more than 8
        {0, 16, {1, 1}},  // not longer than 16
        {0, 17, {1, 0}},  {-30, 2, {0, 1}}, {30, -2, {2, 1}}, {3, -25, {1, 2}},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        // Every cell holds the same colour, so any neighbour accepts the ring and only the drag
        // decides whether a move happens.
        scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}, {Red, Red, Red}, {Red, Red, Red}})));
        const Vec2 start = scene.ScreenPointOf(1, 1);
        const Vec2 end = Offset(start, c.Dx, c.Dy);
        // The end point is given twice, so the pointer has already reached it before the swipe
        // finishes.
        scene.MouseSwipe({start, end, end});
        const bool moved = c.Target != Vec2Int{1, 1};
        const std::string what = std::to_string(c.Dx) + ", " + std::to_string(c.Dy);
        EXPECT_EQ(scene.Board->GetCurStepCount(), moved ? 1 : 0) << what;
        // With no move the target is the centre cell itself, which must still hold its single
        // ring.
        EXPECT_EQ(scene.Stack(c.Target.x, c.Target.y).size(), moved ? 2u : 1u) << what;
        EXPECT_EQ(scene.Cell(1, 1).State, CellState::Idle) << what;
        // A drag below the thresholds is no attempt at a move, so even its release gives no shake
        // and no sound.
        EXPECT_EQ(scene.WrongSound->GetPlayCount(), 0) << what;
        EXPECT_FALSE(scene.Board->GetSwipeReader().GetIsPressed()) << what;
        EXPECT_FALSE(scene.Board->GetSwipeReader().GetActingCellMgr()) << what;
    }
}

TEST(RingsGridManagerInputTest, APressPicksTheNearestOccupiedCellWithinThreeUnits) {
    BoardScene scene;
    // The only ring is in the middle column, at world x 0, so WorldX is also the distance from the
    // press to that cell.
    scene.StartLevel(MakeLevel(Rows({{0, Red, 0}})));
    struct Case {
        float WorldX;
        bool Picks;
    };
    const Case cases[] = {{0.0f, true}, {2.9f, true}, {-2.9f, true}, {3.0f, false}, {4.0f, false}};
    for (const Case& c : cases) {
        scene.Board->GetSwipeReader().ProcessTouchInput(
            PointerPhase::Began, Vec3{scene.ScreenPointOf(Vec3{c.WorldX, 0, 0}).x,
                                      scene.ScreenPointOf(Vec3{c.WorldX, 0, 0}).y, 0});
        // The press is registered even when no cell is in reach; only the acting cell stays null.
        EXPECT_TRUE(scene.Board->GetSwipeReader().GetIsPressed()) << c.WorldX;
        EXPECT_EQ(scene.Board->GetSwipeReader().GetActingCellMgr(),
                  c.Picks ? &scene.Cell(1, 0) : nullptr)
            << c.WorldX;
        // End each press before the next case, so that its Began starts from a released reader.
        scene.Board->GetSwipeReader().ProcessTouchInput(PointerPhase::Ended, Vec3{});
    }
    // The pick ignores empty cells: the press at the blocked cell's centre
    // finds the one 1 unit away.
    const Vec2 blocked = scene.ScreenPointOf(0, 0);
    scene.Board->GetSwipeReader().ProcessTouchInput(PointerPhase::Began,
                                                    Vec3{blocked.x, blocked.y, 0});
    EXPECT_EQ(scene.Board->GetSwipeReader().GetActingCellMgr(), &scene.Cell(1, 0));
}

TEST(RingsGridManagerInputTest, EqualDistancesGoToTheLowerColumnThenTheLowerRow) {
    BoardScene scene;
    // The cells lie half a unit from the centre on both axes, with column 0 at x -0.5 and row 0 at
    // z 0.5. All three rings are therefore about 0.707 away from the middle.
    scene.StartLevel(MakeLevel(Rows({{0, Red}, {Red, Red}})));
    // The board's centre is as far from (1, 0), (0, 1) and (1, 1).
    const Vec2 centre = scene.ScreenPointOf(Vec3{});
    scene.Board->GetSwipeReader().ProcessTouchInput(PointerPhase::Began,
                                                    Vec3{centre.x, centre.y, 0});
    EXPECT_EQ(scene.Board->GetSwipeReader().GetActingCellMgr(), &scene.Cell(0, 1));

    struct Case {
        Vec3 Point;
        Vec2Int Cell;
    };
    // The column is compared before the row: at the centre (0, 1) beats (1, 0) although its row is
    // higher. The row decides only within one column, as between (1, 0) and (1, 1).
    const Case cases[] = {
        {{0, 0, 0}, {0, 1}},
        {{0.5f, 0, 0}, {1, 0}},  // between (1, 0) and (1, 1)
        {{0, 0, -0.5f}, {0, 1}}, // between (0, 1) and (1, 1)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.Board->GetClosestOccupiedGridCell(c.Point, 3.0f),
                  &scene.Cell(c.Cell.x, c.Cell.y));
    }
    // The nearest-cell query includes its limit; the press does not.
    EXPECT_EQ(scene.Board->GetClosestOccupiedGridCell({3.5f, 0, 0.5f}, 3.0f), &scene.Cell(1, 0));
    // Cell (1, 0) is at (0.5, 0, 0.5), exactly 3 units from this point, so a limit of 3.0 still
    // finds it and 2.9 does not.
    EXPECT_EQ(scene.Board->GetClosestOccupiedGridCell({3.5f, 0, 0.5f}, 2.9f), nullptr);
}

TEST(RingsGridManagerInputTest, ADragTowardsABlockedCellShakesOnlyOnRelease) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, 0}})));
    const Vec2 start = scene.ScreenPointOf(0, 0);
    scene.MouseFrame(true, false, false, start);
    // From the first step of 20 pixels the drag is long enough to ask for a move, and it is
    // refused on every frame without a shake or a sound.
    for (int i = 1; i <= 5; ++i) {
        scene.MouseFrame(false, true, false, Offset(start, 20.0f * static_cast<float>(i), 0));
        EXPECT_EQ(scene.Cell(0, 0).State, CellState::Idle);
        EXPECT_EQ(scene.WrongSound->GetPlayCount(), 0);
    }
    // The release asks once more from the same place, and only this last refusal is shown to the
    // player. It does not count as a step.
    scene.MouseFrame(false, false, true, Offset(start, 100, 0));
    EXPECT_EQ(scene.Cell(0, 0).State, CellState::WrongShake);
    EXPECT_EQ(scene.WrongSound->GetPlayCount(), 1);
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
}

TEST(RingsGridManagerInputTest, ADragThatTurnsFromARefusedToALegalNeighbourMoves) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, 0}, {Red, 0}})));
    const Vec2 start = scene.ScreenPointOf(0, 0);
    // The first drag points right at the blocked cell and is refused, but the press stays alive.
    // At (40, -100) the vertical part leads by 60, so the same press now moves down to (0, 1).
    scene.MouseSwipe(
        {start, Offset(start, 40, 0), Offset(start, 40, -100), Offset(start, 40, -100)});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(scene.Stack(0, 1).size(), 2u);
    EXPECT_EQ(scene.WrongSound->GetPlayCount(), 0);
    EXPECT_NE(scene.Cell(0, 0).State, CellState::WrongShake);
}

TEST(RingsGridManagerInputTest, APressMakesAtMostOneMove) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red, Red}})));
    const Vec2 start = scene.ScreenPointOf(0, 0);
    std::vector<Vec2> drag = {start};
    // The drag runs on to 300 pixels in steps of 10. It first passes the 16 pixel limit at 20, so
    // many later frames would also qualify if the press were not used up by its move.
    for (int i = 1; i <= 30; ++i) {
        drag.push_back(Offset(start, 10.0f * static_cast<float>(i), 0));
    }
    scene.MouseSwipe(drag);
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(scene.Stack(1, 0).size(), 2u);
    EXPECT_EQ(scene.Stack(2, 0).size(), 1u);
    // Neither the rest of the drag nor the release may count as a wrong swipe after the move has
    // been made.
    EXPECT_EQ(scene.WrongSound->GetPlayCount(), 0);
}

TEST(RingsGridManagerInputTest, WhileTheRulesPopupIsOpenPressesDoNothing) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    scene.RulesUI->IsActive = true;
    const Vec2 start = scene.ScreenPointOf(0, 0);
    scene.MouseSwipe({start, Offset(start, 50, 0), Offset(start, 50, 0)});
    EXPECT_FALSE(scene.Board->GetSwipeReader().GetIsPressed());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);

    scene.RulesUI->IsActive = false;
    // The same swipe as before now works, which shows that the open popup alone held it back.
    scene.MouseSwipe({start, Offset(start, 50, 0), Offset(start, 50, 0)});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
}

TEST(RingsGridManagerInputTest, OnADeviceOnlyTheFirstTouchCounts) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}, {Red, 0}})));
    const Vec2 start = scene.ScreenPointOf(0, 0);
    const Vec2 elsewhere = scene.ScreenPointOf(1, 0);
    // Mouse input means nothing on a device.
    PointerInput mouse;
    // Off a development host the mouse fields are ignored, so this button press must not reach the
    // swipe reader.
    mouse.IsDevelopmentHost = false;
    mouse.MouseButtonDown = true;
    mouse.MousePosition = start;
    scene.Driver.RunFrame(mouse);
    EXPECT_FALSE(scene.Board->GetSwipeReader().GetIsPressed());

    scene.TouchFrame({{0, PointerPhase::Began, start}, {1, PointerPhase::Began, elsewhere}});
    EXPECT_EQ(scene.Board->GetSwipeReader().GetActingCellMgr(), &scene.Cell(0, 0));
    // The second finger drags far enough for a move while the first rests. No step may come of it,
    // and the acting cell remains the one under the first finger.
    scene.TouchFrame({{0, PointerPhase::Stationary, start},
                      {1, PointerPhase::Moved, Offset(elsewhere, 0, -80)}});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    scene.TouchFrame({{0, PointerPhase::Moved, Offset(start, 60, 0)}});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
    EXPECT_EQ(scene.Stack(1, 0).size(), 2u);
    // Ending the first touch clears both the press and its cell, so nothing is carried over to the
    // next touch.
    scene.TouchFrame({{0, PointerPhase::Ended, Offset(start, 60, 0)}});
    EXPECT_FALSE(scene.Board->GetSwipeReader().GetIsPressed());
    EXPECT_FALSE(scene.Board->GetSwipeReader().GetActingCellMgr());
}

TEST(RingsGridManagerInputTest, ACanceledTouchIsADragThatDoesNotEndThePress) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    const Vec2 start = scene.ScreenPointOf(0, 0);
    scene.TouchFrame({{0, PointerPhase::Began, start}});
    // Up from row 0 there is no neighbour. Handled as a release, this would shake the cell; as a
    // drag it is refused quietly and the press goes on.
    scene.TouchFrame({{0, PointerPhase::Canceled, Offset(start, 0, 60)}}); // off the board
    EXPECT_TRUE(scene.Board->GetSwipeReader().GetIsPressed());
    EXPECT_EQ(scene.Cell(0, 0).State, CellState::Idle) << "a drag is refused silently";
    // The press is still open with its cell and start point, so a further Canceled phase, now to
    // the right, can make the move.
    scene.TouchFrame({{0, PointerPhase::Canceled, Offset(start, 60, 0)}});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
}

TEST(RingsGridManagerInputTest, APressAwayFromEveryCellDoesNothing) {
    BoardScene scene;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    // Both cells are at z 0, so a press at z -5 is beyond the 3 unit reach of either one.
    const Vec2 far = scene.ScreenPointOf(Vec3{0, 0, -5});
    // Without an acting cell there is nothing to move or shake, so even the release of a long drag
    // is silent.
    scene.MouseSwipe({far, Offset(far, 0, 60), Offset(far, 0, 60)});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    EXPECT_EQ(scene.WrongSound->GetPlayCount(), 0);
    EXPECT_EQ(scene.Cell(0, 0).State, CellState::Idle);

    // A ray that never meets the board picks nothing either.
    scene.MainCamera->GetNode().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    // The camera now faces away from the board, so a fixed pixel is used instead of the screen
    // point of a cell.
    const Vec2 start{540.0f, 960.0f};
    scene.MouseSwipe({start, Offset(start, 60, 0), Offset(start, 60, 0)});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
}

TEST(RingsGridManagerInputTest, InputWaitsForTheGameAndStopsOnceTheLevelIsWon) {
    BoardScene scene;
    // One move wins this level, which lets the test go from blocked input to play to a finished
    // level with the same swipe.
    scene.StartLevel(MakeLevel(Rows({{Red, Red}}), Rows({{Red, Red}})));
    // The board is already filled, so the game state is the only thing that stops the first swipe.
    scene.Flow->CurGameState = GameState::MainMenu;
    const Vec2 start = scene.ScreenPointOf(0, 0);
    scene.MouseSwipe({start, Offset(start, 60, 0), Offset(start, 60, 0)});
    EXPECT_EQ(scene.Board->GetCurStepCount(), 0);
    scene.Flow->CurGameState = GameState::InGame;
    scene.MouseSwipe({start, Offset(start, 60, 0), Offset(start, 60, 0)});
    ASSERT_EQ(scene.Board->GetCurStepCount(), 1);
    ASSERT_TRUE(scene.Settle());
    // The win is not looked for right after the rings come to rest; two more frames let the board
    // notice it.
    scene.RunFrames(2);
    ASSERT_TRUE(scene.Board->GetIsLevelCompleted());
    // A press is no longer even read.
    scene.MouseFrame(true, true, false, start);
    // A press that merely misses every cell still sets GetIsPressed, so false here means that the
    // reader was not called at all.
    EXPECT_FALSE(scene.Board->GetSwipeReader().GetIsPressed());
}

} // namespace
} // namespace tintrove::boardtest
