// Finding the scene's main camera: cameras that are not main, or sit on an
// inactive node, are passed over.
#include "platform/parts/Camera.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(CameraTest, FindMainTakesTheFirstActiveMainCamera) {
    Scene scene;
    EXPECT_EQ(Camera::FindMain(scene), nullptr);

    Camera* main = nullptr;
    scene.Build([&](Scene& s) {
        s.CreateNode("Overlay").AddComponent<Camera>().IsMain = false;
        SceneNode& hidden = s.CreateNode("Hidden");
        hidden.AddComponent<Camera>();
        hidden.SetActive(false);
        main = &s.CreateNode("Holder").CreateChild("Main").AddComponent<Camera>();
        s.CreateNode("Second").AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::FindMain(scene), main);
}

} // namespace
} // namespace tintrove
