// The press-then-act button: clicks within the block window are dropped, the
// handlers run after the press animation's delay (the click is heard with the
// press), a paused clock holds them, and a disabled button dims and takes no
// click.
#include "scene/AnimatedButton.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tintrove {
namespace {

// Builds one button on a node with an image and an animator beside it and a sound source on
// another node, then drives it through scene frames. SetUp wires the parts and runs one short
// frame before each test. A test then clicks and calls Run to let the press delay pass, and reads
// the outcome from Clicks, the animator's triggers, the sound's play count and the image colour.
class AnimatedButtonTest : public ::testing::Test {
protected:
    Scene TestScene;
    AnimatedButton* Btn = nullptr;
    StateAnimator* Animator = nullptr;
    UIImage* Image = nullptr;
    AudioSource* ClickSound = nullptr;
    int Clicks = 0;

    void SetUp() override {
        TestScene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Next");
            Image = &node.AddComponent<UIImage>();
            Image->Color = {0.2f, 0.4f, 0.6f, 1.0f};
            Animator = &node.AddComponent<StateAnimator>();
            Btn = &node.AddComponent<AnimatedButton>();
            Btn->ButtonImg = Image;
            Btn->AddOnClick([this] { ++Clicks; });
            ClickSound = &s.CreateNode("Click").AddComponent<AudioSource>();
            ClickSound->Clip = std::make_shared<AudioClip>("click", 100, std::vector<float>(1));
            Btn->ClickAudio = ClickSound;
        });
        TestScene.RunFrame(0.01f);
    }

    // Advances in 0.05 s frames, so Run(0.2f) makes four. The small tolerance keeps float rounding
    // in the running sum from adding a fifth.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            TestScene.RunFrame(0.05f);
        }
    }
};

TEST_F(AnimatedButtonTest, HandlersRunAfterThePressAndRepeatClicksWaitHalfASecond) {
    struct Case {
        float Gap;
        int Expected;
    };
    for (const Case& c : {Case{0.3f, 1}, Case{0.6f, 2}}) {
        SCOPED_TRACE(c.Gap);
        Clicks = 0;
        // Outlasts the block window left by the case before; otherwise this case's first click
        // could be dropped.
        Run(1.0f);
        // The play count runs on across cases, so it is compared with this starting value.
        const int heard = ClickSound->GetPlayCount();
        Btn->Click();
        EXPECT_EQ(Animator->GetFiredTriggers().back(), "Pressed");
        EXPECT_EQ(Clicks, 0);                             // the press is seen first
        EXPECT_EQ(ClickSound->GetPlayCount(), heard + 1); // and heard with it
        // Second click 0.3 s after the first: inside the half second, dropped without a sound. At
        // 0.6 s it counts, giving 2.
        Run(c.Gap);
        Btn->Click();
        Run(0.2f);
        EXPECT_EQ(Clicks, c.Expected);
        EXPECT_EQ(ClickSound->GetPlayCount(), heard + c.Expected);
    }
}

TEST_F(AnimatedButtonTest, OnlyThePrimaryButtonAndAnInteractableButtonAct) {
    Btn->OnPointerClick(PointerButton::Secondary);
    // Set after the secondary click, so that click is refused for its pointer button alone.
    Btn->Interactable = false;
    Btn->Click();
    Run(0.2f);
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(Animator->GetFiredTriggers().empty());
    EXPECT_EQ(ClickSound->GetPlayCount(), 0);
}

TEST_F(AnimatedButtonTest, APausedClockHoldsTheClick) {
    Btn->Click();
    TestScene.GetClock().SetTimeScale(0.0f);
    // Forty frames at time scale zero, far longer than the delay, yet the handler must stay
    // pending.
    Run(2.0f);
    EXPECT_EQ(Clicks, 0);
    TestScene.GetClock().SetTimeScale(1.0f);
    Run(0.2f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(AnimatedButtonTest, DisabledDimsAndEnablingAcceptsAClickAtOnce) {
    Btn->Click();
    Btn->SetEnabled(false);
    EXPECT_FLOAT_EQ(Image->Color.a, 0.5f);
    // Dimming touches alpha alone; the tint stays.
    EXPECT_FLOAT_EQ(Image->Color.r, 0.2f);
    Btn->Click();
    Btn->SetEnabled(true);
    EXPECT_FLOAT_EQ(Image->Color.a, 1.0f);
    // No frame has run since the first click, so no clock time separates the three clicks, and one
    // handler run is expected in all.
    Btn->Click();
    Run(0.2f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(AnimatedButtonTest, AButtonDisabledOnAHiddenScreenLooksDisabledWhenItShows) {
    // As the level-complete screen: built hidden, its buttons disabled before
    // it first shows.
    AnimatedButton* hidden = nullptr;
    UIImage* face = nullptr;
    TestScene.Build([&](Scene& s) {
        SceneNode& screen = s.CreateNode("Screen");
        SceneNode& node = screen.CreateChild("Retry");
        face = &node.AddComponent<UIImage>();
        hidden = &node.AddComponent<AnimatedButton>();
        hidden->ButtonImg = face;
        screen.SetActive(false);
    });
    TestScene.RunFrame(0.01f);
    SceneNode& screen = *hidden->GetNode().GetParent();
    hidden->SetEnabled(false);
    // The alpha is checked with no frame in between, so it must already be right on showing.
    screen.SetActive(true);
    EXPECT_FLOAT_EQ(face->Color.a, 0.5f);

    // The reverse: enabling while hidden must bring back full alpha.
    screen.SetActive(false);
    hidden->SetEnabled(true);
    screen.SetActive(true);
    EXPECT_FLOAT_EQ(face->Color.a, 1.0f);
}

} // namespace
} // namespace tintrove
