// A plain button runs its handlers on a click it takes, and its click sound
// is heard exactly then: never for a click it refuses.
#include "platform/scene/Scene.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tintrove {
namespace {

TEST(ButtonTest, ItsClickIsHeardOnlyWhenItTakesTheClick) {
    struct Case {
        const char* Name;
        bool Interactable;
        bool Enabled;
        PointerButton Pressed;
        // Expected count for both the sound's plays and the handler's runs, so the two cannot
        // drift apart unnoticed.
        int Heard;
    };
    const Case cases[] = {
        {"taken", true, true, PointerButton::Primary, 1},
        {"not interactable", false, true, PointerButton::Primary, 0},
        {"disabled", true, false, PointerButton::Primary, 0},
        {"secondary button", true, true, PointerButton::Secondary, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each case starts both counts from zero.
        Scene scene;
        Button* button = nullptr;
        AudioSource* sound = nullptr;
        int handled = 0;
        // The pointers are taken out of the build callback because the flags are set, and the
        // counts read, after the scene has run a frame.
        scene.Build([&](Scene& s) {
            button = &s.CreateNode("Button").AddComponent<Button>();
            button->AddOnClick([&handled] { ++handled; });
            sound = &s.CreateNode("Click").AddComponent<AudioSource>();
            sound->Clip = std::make_shared<AudioClip>("click", 100, std::vector<float>(1));
            button->ClickAudio = sound;
        });
        scene.RunFrame(0.01f);
        button->Interactable = c.Interactable;
        button->SetEnabled(c.Enabled);
        // Calling the button directly skips finding what lies under the pointer, so a refusal here
        // is the button's own.
        button->OnPointerClick(c.Pressed);
        EXPECT_EQ(sound->GetPlayCount(), c.Heard);
        EXPECT_EQ(handled, c.Heard);
    }

    // Without a sound the button still acts.
    Scene scene;
    // ClickAudio is left unset here, so Click() has to cope without a source and still run the
    // handler once.
    Button* silent = nullptr;
    int handled = 0;
    scene.Build([&](Scene& s) {
        silent = &s.CreateNode("Silent").AddComponent<Button>();
        silent->AddOnClick([&handled] { ++handled; });
    });
    scene.RunFrame(0.01f);
    silent->Click();
    EXPECT_EQ(handled, 1);
}

} // namespace
} // namespace tintrove
