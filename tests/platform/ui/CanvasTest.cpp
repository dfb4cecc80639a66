// A canvas on screens of every shape: expanding, it keeps its whole reference
// in view and turns it on its side for a landscape screen; as the screen turns
// or its safe area changes it puts its oriented, safe-area and screen-filling
// rectangles where the screen wants them, hidden ones too.
#include "platform/ui/Canvas.h"

#include "platform/scene/Scene.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

struct Box {
    Vec2 Min;
    Vec2 Max;
};

Box On(const SceneNode& node) {
    const std::optional<UILayout::ScreenBox> box = UILayout::GetScreenRect(node);
    EXPECT_TRUE(box.has_value());
    return box ? Box{box->Min, box->Max} : Box{};
}

void ExpectBox(const Box& box, Box expected) {
    EXPECT_NEAR(box.Min.x, expected.Min.x, 0.01f);
    EXPECT_NEAR(box.Min.y, expected.Min.y, 0.01f);
    EXPECT_NEAR(box.Max.x, expected.Max.x, 0.01f);
    EXPECT_NEAR(box.Max.y, expected.Max.y, 0.01f);
}

TEST(CanvasTest, AnExpandingCanvasKeepsItsReferenceInViewTurnedForALandscapeScreen) {
    struct Case {
        int32_t Width;
        int32_t Height;
        Vec2 Size; // in UI units
    };
    const Case cases[] = {
        {1080, 1920, {1080.0f, 1920.0f}},
        {390, 844, {1080.0f, 844.0f * 1080.0f / 390.0f}},
        {768, 1024, {768.0f * 1920.0f / 1024.0f, 1920.0f}},
        {1280, 720, {1920.0f, 1080.0f}},
        {844, 390, {844.0f * 1080.0f / 390.0f, 1080.0f}},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.GetScreen().Resize(c.Width, c.Height);
        Canvas& canvas = scene.CreateNode("Canvas").AddComponent<Canvas>();
        canvas.Expand = true;
        canvas.TurnsWithScreen = true;
        EXPECT_EQ(canvas.IsLandscape(), c.Width > c.Height);
        EXPECT_NEAR(canvas.GetSize().x, c.Size.x, 0.5f) << c.Width << " x " << c.Height;
        EXPECT_NEAR(canvas.GetSize().y, c.Size.y, 0.5f) << c.Width << " x " << c.Height;
    }
}

TEST(CanvasTest, TurningTheScreenPlacesEveryRectangleForItHiddenOnesToo) {
    Scene scene;
    scene.GetScreen().Resize(1080, 1920);
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<UIRect>().Stretch();
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    canvas.Expand = true;
    canvas.TurnsWithScreen = true;
    SceneNode& screen = canvasNode.CreateChild("Screen");
    screen.AddComponent<UIRect>().Stretch();
    screen.AddComponent<SafeAreaRect>();
    SceneNode& backdrop = screen.CreateChild("Backdrop");
    backdrop.AddComponent<UIRect>().Stretch();
    backdrop.AddComponent<ScreenFillRect>();
    SceneNode& button = screen.CreateChild("Button");
    UIRect& rect = button.AddComponent<UIRect>();
    rect.AnchorMin = rect.AnchorMax = {0.5f, 0.0f};
    rect.AnchoredPosition = {0.0f, 100.0f};
    rect.SizeDelta = {200.0f, 100.0f};
    OrientedRect& oriented = button.AddComponent<OrientedRect>();
    oriented.Portrait = UIRectValues::Of(rect);
    oriented.Landscape = UIRectValues::At({1.0f, 0.5f}, {-150.0f, 0.0f}, {200.0f, 100.0f});
    button.SetActive(false);

    canvas.PlaceForScreen();
    ExpectBox(On(button), {{440.0f, 50.0f}, {640.0f, 150.0f}});

    // Turned, with a notch on the left and a home bar at the foot.
    Screen& device = scene.GetScreen();
    device.Resize(1920, 1080);
    device.SafeArea = {100.0f, 40.0f, 1820.0f, 1040.0f};
    canvas.PlaceForScreen();
    ExpectBox(On(screen), {{100.0f, 40.0f}, {1920.0f, 1080.0f}});
    ExpectBox(On(backdrop), {{0.0f, 0.0f}, {1920.0f, 1080.0f}});
    ExpectBox(On(button), {{1670.0f, 510.0f}, {1870.0f, 610.0f}});
}

} // namespace
} // namespace tintrove
