// The keyboard's undo and redo: which keys do what, and nothing under the rules
// popup.
#include "board/RingsGridShortcutsManager.h"

#include "BoardTestScene.h"

#include <gtest/gtest.h>

namespace tintrove::boardtest {
namespace {

// Every case starts with two moves made and one undone, so the step count stands at 1 with a move
// left to undo and another to redo. One number then tells the outcomes apart: 0 is an undo, 2 a
// redo, 1 a key that did nothing.
TEST(RingsGridShortcutsManagerTest, ControlZUndoesAndShiftZOrYRedoes) {
    struct Case {
        const char* Name;
        KeyPress Press;
        int32_t StepsAfter; // from one move made and undone, then made again
    };
    // The three flags after the key are control, shift and alt, as the case names show.
    const Case cases[] = {
        {"control Z undoes", {U'Z', true, false, false}, 0},
        {"control shift Z redoes", {U'Z', true, true, false}, 2},
        {"control Y redoes", {U'Y', true, false, false}, 2},
        {"Z alone does nothing", {U'Z', false, false, false}, 1},
        {"control alt Z does nothing", {U'Z', true, false, true}, 1},
        {"control shift Y does nothing", {U'Y', true, true, false}, 1},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        auto& keys = scene.TheScene.CreateNode("Keys").AddComponent<RingsGridShortcutsManager>();
        keys.RingsGridMgr = scene.Board;
        scene.StartLevel(MakeLevel(Rows({{Red, Red, Green, Green}})));
        // The swipes use separate pairs, red on red and green on green, so neither needs the
        // other's result.
        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
        ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(2, 0), true));
        ASSERT_TRUE(scene.Settle());
        scene.Board->PerformUndo();
        ASSERT_TRUE(scene.Settle());
        // Without a move to redo, the redo cases could not reach 2.
        ASSERT_TRUE(scene.Board->CanPerformRedo());

        PointerInput input;
        input.KeysPressed.push_back(c.Press);
        scene.Driver.RunFrame(input);
        ASSERT_TRUE(scene.Settle());
        EXPECT_EQ(scene.Board->GetCurStepCount(), c.StepsAfter) << c.Name;
    }
}

TEST(RingsGridShortcutsManagerTest, KeysDoNothingUnderTheRulesPopup) {
    BoardScene scene;
    auto& keys = scene.TheScene.CreateNode("Keys").AddComponent<RingsGridShortcutsManager>();
    keys.RingsGridMgr = scene.Board;
    scene.StartLevel(MakeLevel(Rows({{Red, Red}})));
    ASSERT_TRUE(scene.Board->OnSwipeRight(&scene.Cell(0, 0), true));
    ASSERT_TRUE(scene.Settle());
    // The popup opens only after the move has settled, so there is a step to undo: a control Z
    // that got through would leave 0, not 1.
    scene.RulesUI->ShowRulesUI();
    PointerInput input;
    input.KeysPressed.push_back({U'Z', true, false, false});
    scene.Driver.RunFrame(input);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Board->GetCurStepCount(), 1);
}

} // namespace
} // namespace tintrove::boardtest
