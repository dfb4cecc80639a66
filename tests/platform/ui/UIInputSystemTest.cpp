// The pointer on the UI: a button clicks when pressed and released over it (a
// touch the device cancels clicks nothing), a card drawn above it blocks it,
// and a slider follows a press and a drag along its width with its handle.
#include "platform/ui/UIInputSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// On a 1080 x 1920 screen the canvas is unscaled: canvas point (0, 0) is
// screen pixel (540, 960).
class UIInputSystemTest : public ::testing::Test {
protected:
    Scene TestScene;
    SceneNode* CanvasNode = nullptr;

    void SetUp() override {
        TestScene.GetScreen().Resize(1080, 1920);
        CanvasNode = &TestScene.CreateNode("Canvas");
        CanvasNode->AddComponent<UIRect>().Stretch();
        CanvasNode->AddComponent<Canvas>();
        CanvasNode->AddComponent<UIInputSystem>();
    }

    SceneNode& Panel(SceneNode& parent, const char* name, Vec2 position, Vec2 size) {
        SceneNode& node = parent.CreateChild(name);
        UIRect& rect = node.AddComponent<UIRect>();
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        node.AddComponent<UIImage>();
        return node;
    }

    void Frame(bool down, bool held, bool up, Vec2 screen) {
        TestScene.RunFrame(PointerInput::Mouse(down, held, up, screen), 1.0f / 60.0f);
    }
    void TouchFrame(PointerPhase phase, Vec2 screen) {
        PointerInput input;
        input.IsDevelopmentHost = false;
        input.Touches.push_back({0, phase, screen});
        TestScene.RunFrame(input, 1.0f / 60.0f);
    }
    // A 200 x 200 button at the canvas's centre that counts its clicks.
    void AddCountingButton() {
        Panel(*CanvasNode, "Button", {0.0f, 0.0f}, {200.0f, 200.0f})
            .AddComponent<Button>()
            .AddOnClick([this] { ++Clicks; });
        TestScene.RunFrame(1.0f / 60.0f);
    }
    int Clicks = 0;

    void Press(Vec2 screen) { Frame(true, true, false, screen); }
    void Drag(Vec2 screen) { Frame(false, true, false, screen); }
    void Release(Vec2 screen) { Frame(false, false, true, screen); }
};

TEST_F(UIInputSystemTest, AButtonClicksOnlyWhenPressedAndReleasedOverItAndNotUnderACard) {
    AddCountingButton();

    Press({540.0f, 960.0f});
    Release({560.0f, 980.0f});
    EXPECT_EQ(Clicks, 1);
    Press({540.0f, 960.0f});
    Release({900.0f, 960.0f}); // slid off before letting go
    EXPECT_EQ(Clicks, 1);
    Press({900.0f, 960.0f});
    Release({540.0f, 960.0f}); // pressed elsewhere
    EXPECT_EQ(Clicks, 1);

    Panel(*CanvasNode, "Card", {0.0f, 0.0f}, {600.0f, 600.0f}); // drawn after, so above
    TestScene.RunFrame(1.0f / 60.0f);
    Press({540.0f, 960.0f});
    Release({540.0f, 960.0f});
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UIInputSystemTest, ATapClicksAndATouchTheSystemCancelsDoesNot) {
    AddCountingButton();

    TouchFrame(PointerPhase::Began, {540.0f, 960.0f});
    TouchFrame(PointerPhase::Stationary, {540.0f, 960.0f});
    TouchFrame(PointerPhase::Ended, {545.0f, 960.0f});
    EXPECT_EQ(Clicks, 1);
    TouchFrame(PointerPhase::Began, {540.0f, 960.0f});
    TouchFrame(PointerPhase::Canceled, {540.0f, 960.0f});
    TestScene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UIInputSystemTest, ASliderFollowsThePressAndTheDragWithItsHandle) {
    SceneNode& node = Panel(*CanvasNode, "Slider", {0.0f, 0.0f}, {400.0f, 80.0f});
    Slider& slider = node.AddComponent<Slider>();
    SceneNode& handle = Panel(node, "Handle", {0.0f, 0.0f}, {80.0f, 80.0f});
    slider.HandleRect = handle.GetComponent<UIRect>();
    float reported = -1.0f;
    slider.AddOnValueChanged([&](float value) { reported = value; });
    TestScene.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(handle.GetComponent<UIRect>()->AnchorMin.x, 0.0f);

    // The slider spans screen x 340 to 740.
    Press({640.0f, 960.0f});
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(reported, 0.75f);
    Drag({440.0f, 2000.0f}); // only the position along the slider counts
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.25f);
    Drag({100.0f, 960.0f});
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f);
    Release({900.0f, 960.0f});
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(handle.GetComponent<UIRect>()->AnchorMin.x, 1.0f);
    Drag({540.0f, 960.0f}); // no longer pressed
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);

    slider.SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(handle.GetComponent<UIRect>()->AnchorMax.x, 0.5f);
}

} // namespace
} // namespace tintrove
