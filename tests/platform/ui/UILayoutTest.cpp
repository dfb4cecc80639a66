// Where UI elements land on the canvas: anchors, pivots and positions through
// nested rectangles, a scaled parent, and the camera path for world objects.
#include "platform/ui/UILayout.h"

#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

UIRect& AddRect(SceneNode& node, Vec2 anchor, Vec2 position, Vec2 size) {
    UIRect& rect = node.AddComponent<UIRect>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

TEST(UILayoutTest, NestedRectanglesGiveThePivotRelativeToTheCanvasCentre) {
    Scene scene;
    scene.GetScreen().Resize(1080, 1920);
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<UIRect>().Stretch();
    const Canvas& canvas = canvasNode.AddComponent<Canvas>();
    SceneNode& screen = canvasNode.CreateChild("Screen");
    screen.AddComponent<UIRect>().Stretch();
    SceneNode& panel = screen.CreateChild("Panel");
    AddRect(panel, {1.0f, 1.0f}, {-170.0f, -170.0f}, {260.0f, 110.0f});
    SceneNode& group = panel.CreateChild("Group"); // no rectangle: passes the panel's through
    SceneNode& icon = group.CreateChild("Icon");
    AddRect(icon, {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f});

    EXPECT_EQ(UILayout::GetCanvasPoint(panel), (Vec2{370.0f, 790.0f}));
    EXPECT_EQ(UILayout::GetCanvasPoint(icon), (Vec2{290.0f, 790.0f}));
    EXPECT_FALSE(UILayout::GetCanvasPoint(group).has_value());

    // A scaled panel spreads its children about its own pivot, not itself.
    panel.SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(UILayout::GetCanvasPoint(panel), (Vec2{370.0f, 790.0f}));
    EXPECT_EQ(UILayout::GetCanvasPoint(icon), (Vec2{210.0f, 790.0f}));

    // Off the canvas there is no layout; a camera places a world object instead.
    SceneNode& loose = scene.CreateNode("Loose");
    AddRect(loose, {0.5f, 0.5f}, {}, {});
    EXPECT_FALSE(UILayout::GetCanvasPoint(loose).has_value());
    SceneNode& cameraNode = scene.CreateNode("Camera");
    cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
    const Camera& camera = cameraNode.AddComponent<Camera>();
    const std::optional<Vec2> centre = UILayout::GetPlaceOnCanvas(loose, &canvas, &camera);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 0.0f, 1e-3f);
    EXPECT_FALSE(UILayout::GetPlaceOnCanvas(loose, &canvas, nullptr).has_value());
}

} // namespace
} // namespace tintrove
