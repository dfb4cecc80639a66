// The mixing-rules popup: its rows follow the current level's rules with the
// colour names, and its grow and shrink between the rules button and the
// canvas centre follow the state table, including reversals mid-animation.
#include "flow/AllRulesUIManager.h"

#include "core/AllColorNamesManager.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

using State = AllRulesUIManager::RulesUIState;

// Colours are packed as red, green, blue and alpha bytes from the top down, so Purple 0x800080FF
// has red 0x80, green 0, blue 0x80 and alpha 0xFF.
constexpr uint32_t Red = 0xFF0000FFu;
constexpr uint32_t Blue = 0x0000FFFFu;
constexpr uint32_t Purple = 0x800080FFu;
// The names text in SetUp has no entry for this value, so its label falls back to the six hex
// digits of red, green and blue, "123456", without the alpha byte.
constexpr uint32_t Unnamed = 0x123456FFu;

// Writes the rules into level text around a two-cell filler board. LoadRules parses that text
// back, so the rows are tested on rules that went through the text format.
std::string LevelWithRules(const std::vector<ColorMixingRule>& rules) {
    const LevelGrid grid(2, std::vector<uint32_t>(1, Red));
    return LevelsManager::GetLevelDataString(2, 1, grid, grid, 3, rules);
}

// A row: three colour cells, each a swatch and a name label.
Template MakeRowTemplate() {
    return Template{"RuleRow", [](SceneNode& root) {
                        RuleUIManager& row = root.AddComponent<RuleUIManager>();
                        auto cell = [&root](const char* name) {
                            SceneNode& node = root.CreateChild(name);
                            RuleColorUIManager& color = node.AddComponent<RuleColorUIManager>();
                            color.TopImage = &node.AddComponent<UIImage>();
                            color.ColorName = &node.CreateChild("Name").AddComponent<TextLabel>();
                            return &color;
                        };
                        row.Src1UIMgr = cell("Src1");
                        row.Src2UIMgr = cell("Src2");
                        row.DestUIMgr = cell("Dest");
                    }};
}

// A test loads rules or calls show and hide, advances time with Run, then reads the popup's state,
// alpha, scale and position. The raw pointers refer to nodes inside TestScene and are valid only
// while that scene holds them.
class AllRulesUIManagerTest : public ::testing::Test {
protected:
    Scene TestScene;
    AllRulesUIManager* Popup = nullptr;
    LevelsManager* Levels = nullptr;
    SceneNode* Container = nullptr;

    void SetUp() override {
        // The canvas stretches over this screen, so seen from its centre the edges lie at 540 and
        // 960 units. The expected button position is worked out from these halves.
        TestScene.GetScreen().Resize(1080, 1920);
        TestScene.Build([&](Scene& s) {
            auto& hub = s.CreateNode("Hub").AddComponent<RefGOManager>();
            SceneNode& canvasNode = s.CreateNode("Canvas");
            canvasNode.AddComponent<UIRect>().Stretch();
            hub.MainCanvas = &canvasNode.AddComponent<Canvas>();

            // The button sits 100 units in from the lower right corner.
            SceneNode& button = canvasNode.CreateChild("RulesButton");
            UIRect& buttonRect = button.AddComponent<UIRect>();
            // Both anchors sit on the lower right corner, so the button is a point there and not a
            // stretched rectangle. The offset then puts it at (440, -860) from the canvas centre.
            buttonRect.AnchorMin = buttonRect.AnchorMax = {1.0f, 0.0f};
            buttonRect.AnchoredPosition = {-100.0f, 100.0f};

            SceneNode& popupNode = canvasNode.CreateChild("RulesPopup");
            popupNode.AddComponent<UIRect>();
            popupNode.AddComponent<CanvasGroup>();
            Container = &popupNode.CreateChild("Rows");
            Popup = &popupNode.AddComponent<AllRulesUIManager>();
            Popup->RGOM = &hub;
            Popup->RulesBtnGO = &button;
            Popup->RulesContainer = Container;
            Popup->RuleUITemplate = MakeRowTemplate();

            auto& names = s.CreateNode("Names").AddComponent<AllColorNamesManager>();
            // The text alternates a packed colour in decimal with its name: 4278190335 is
            // 0xFF0000FF, 65535 is 0x0000FFFF and 2147516671 is 0x800080FF, the three named
            // constants above.
            names.ColorsDBText = {"ColorsDB.txt", "4278190335_Red_65535_Blue_2147516671_Purple_"};
            Levels = &s.CreateNode("Levels").AddComponent<LevelsManager>();
            Levels->RGOM = &hub;
            hub.AllColorNamesMgr = &names;
            hub.LevelsMgr = Levels;
            hub.AllRulesUIMgr = Popup;
        });
        // The components start in this frame, so the wiring above has to be complete before it.
        // The first test reads the popup as this frame leaves it.
        TestScene.RunFrame(0.01f);
    }

    // Replaces the current metadata and lets StartNewGame rebuild the rows from it. The frame that
    // follows runs before a test counts rows or container children.
    void LoadRules(const std::vector<ColorMixingRule>& rules) {
        Levels->CurLevelMetadata = LevelsManager::LoadMetadata(LevelWithRules(rules)).GetMetadata();
        Popup->StartNewGame();
        TestScene.RunFrame(0.01f);
    }

    void Run(float seconds) {
        // The added half rounds to the nearest whole frame. Without it a quotient such as 0.28 /
        // 0.02 could come out just under 14 in floating point and lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            TestScene.RunFrame(0.02f);
        }
    }

    float Alpha() const { return Popup->CurGroupAlpha->Alpha; }
    Vec2 Position() const { return Popup->CurUIRect->AnchoredPosition; }
    float Scale() const { return Popup->GetNode().GetLocalScale().x; }

    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        // Rows are joined in the popup's own order, so comparing the result checks count, order
        // and names at once.
        for (const Ref<RuleUIManager>& row : Popup->RuleUIMgrs) {
            names.push_back(row->Src1UIMgr->ColorName->Text + "+" +
                            row->Src2UIMgr->ColorName->Text + "=" +
                            row->DestUIMgr->ColorName->Text);
        }
        return names;
    }
};

TEST_F(AllRulesUIManagerTest, StartsHiddenAndClosedWithTheButtonPointTaken) {
    EXPECT_FALSE(Popup->GetNode().IsActiveSelf());
    EXPECT_EQ(Popup->State, State::Closed);
    EXPECT_FALSE(Popup->GetIsActive());
    // The position is measured from the canvas centre: 540 - 100 = 440 across and -960 + 100 =
    // -860 up.
    EXPECT_FLOAT_EQ(Popup->RulesBtnPos.x, 540.0f - 100.0f);
    EXPECT_FLOAT_EQ(Popup->RulesBtnPos.y, -960.0f + 100.0f);
}

// The loads go from five rules to three, two and none, so rows left over from a longer level would
// show up in the counts.
TEST_F(AllRulesUIManagerTest, RowsFollowTheLevelsRulesInOrderWithNames) {
    const ColorMixingRule redBlue(Red, Blue, Purple);
    LoadRules({redBlue, ColorMixingRule(Red, Red, Red), ColorMixingRule(Blue, Blue, Blue),
               ColorMixingRule(Purple, Purple, Purple), ColorMixingRule(Blue, Unnamed, Red)});
    ASSERT_EQ(Popup->RuleUIMgrs.size(), 5u);
    EXPECT_EQ(RowNames().back(), "Blue+123456=Red");
    const ColorRGBA swatch = Popup->RuleUIMgrs[0]->DestUIMgr->TopImage->Color;
    // Purple's red byte 0x80 is 128, which becomes 128/255 once the colour is unpacked to the
    // range 0 to 1.
    EXPECT_FLOAT_EQ(swatch.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(swatch.b, 128.0f / 255.0f);

    // Blue+Red and Red+Blue give the same result but stay two rows, since the order of the sources
    // counts when rules are compared.
    LoadRules({ColorMixingRule(Blue, Red, Purple), redBlue, ColorMixingRule(Purple, Blue, Red)});
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"Blue+Red=Purple", "Red+Blue=Purple", "Purple+Blue=Red"}));
    EXPECT_EQ(Container->GetChildCount(), 3u);

    // A rule the text repeats is one row, where it first appears.
    LoadRules({redBlue, redBlue, ColorMixingRule(Blue, Red, Purple), redBlue});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Red+Blue=Purple", "Blue+Red=Purple"}));

    LoadRules({});
    EXPECT_TRUE(Popup->RuleUIMgrs.empty());
    EXPECT_EQ(Container->GetChildCount(), 0u);
    Popup->ShowRulesUI(); // an empty popup still opens
    EXPECT_TRUE(Popup->GetNode().IsActiveSelf());
}

TEST_F(AllRulesUIManagerTest, GrowsFromTheButtonAndShowingAgainDoesNotRestart) {
    const Vec2 button = Popup->RulesBtnPos;
    Popup->ShowRulesUI();
    EXPECT_TRUE(Popup->GetIsActive());
    EXPECT_EQ(Popup->State, State::PopOutOpen);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Position().x, button.x);
    // Eight frames of 0.02 s bring the popup close to the middle of its growth. The later checks
    // compare with the alpha actually reached, not with exactly one half.
    Run(0.16f);
    const float halfway = Alpha();
    EXPECT_NEAR(halfway, 0.5f, 0.08f);
    EXPECT_NEAR(Scale(), halfway, 1e-5f);
    // Alpha, scale and position share one progress value. At 0.5 a button at x 440 puts the popup
    // at 220, and at 1 it stands on the centre.
    EXPECT_NEAR(Position().x, button.x * (1.0f - halfway), 1e-3f);
    Popup->ShowRulesUI();
    EXPECT_FLOAT_EQ(Alpha(), halfway);
    Run(0.2f);
    EXPECT_EQ(Popup->State, State::Opened);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
}

TEST_F(AllRulesUIManagerTest, ClosingMidGrowJumpsToFullSizeAndShrinksOverTheWholeDuration) {
    Popup->ShowRulesUI();
    Run(0.1f);
    Popup->HideRulesUI();
    EXPECT_FALSE(Popup->GetIsActive()); // the board takes touches during the shrink
    EXPECT_EQ(Popup->State, State::PopBackInClose);
    // After 0.1 s of growth the popup is still partly transparent, so a value of 1 right after the
    // call shows the jump to full size.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Popup->HideRulesUI(); // closing again changes nothing
    // The shrink is still running after 0.28 s and done after 0.34 s. Had it begun from the
    // partial size reached by the growth, it could have ended sooner.
    Run(0.28f);
    EXPECT_EQ(Popup->State, State::PopBackInClose);
    Run(0.06f);
    EXPECT_EQ(Popup->State, State::Closed);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(Popup->GetNode().IsActiveSelf()); // closed means invisible, not hidden
}

TEST_F(AllRulesUIManagerTest, TheBackKeyClosesTheOpenPopup) {
    Popup->ShowRulesUI();
    Run(0.4f);
    PointerInput back;
    back.BackButtonDown = true;
    // The back key is down for this single frame, and that is enough to start the shrink.
    TestScene.RunFrame(back, 0.02f);
    EXPECT_FALSE(Popup->GetIsActive());
    EXPECT_EQ(Popup->State, State::PopBackInClose);
}

TEST_F(AllRulesUIManagerTest, OpeningDuringTheShrinkJumpsBackToTheButton) {
    Popup->ShowRulesUI();
    Run(0.4f);
    Popup->HideRulesUI();
    Run(0.1f);
    Popup->ShowRulesUI();
    EXPECT_EQ(Popup->State, State::PopOutOpen);
    // The shrink was only 0.1 s old, so alpha was still above zero. Opening drops it to zero and
    // starts the growth again from the button.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Position().y, Popup->RulesBtnPos.y);
    Run(0.4f);
    EXPECT_EQ(Popup->State, State::Opened);
}

} // namespace
} // namespace tintrove
