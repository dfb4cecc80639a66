// The small scene behaviours: an effect removing itself after its delay (held
// by a paused clock), meshes hidden under a node, the notch offset, a panel
// turned to the camera and the normals view.
#include "platform/parts/Camera.h"
#include "platform/parts/MeshFilter.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"
#include "scene/DestroySelfAfterDelay.h"
#include "scene/HideAllMeshes.h"
#include "scene/LookAtMainCamera.h"
#include "scene/NormalsVisualizer.h"
#include "scene/SafeAreaUIAdjust.h"

#include <gtest/gtest.h>

#include <memory>

namespace tintrove {
namespace {

// Gives each scene behaviour a small scene of its own, runs a frame or more, and reads the result
// back from nodes, components or the debug line list. The tests share no fixture or state, so they
// can run in any order. The behaviours act through Build and RunFrame; no test calls one directly.
TEST(DestroySelfAfterDelayTest, GoesAfterItsDelayAndNeverWhilePaused) {
    Scene scene;
    // Refs turn false once their node is destroyed, so they can be tested afterwards where a raw
    // pointer would dangle.
    Ref<SceneNode> effect;
    Ref<SceneNode> child;
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Splash");
        child = &node.CreateChild("Drop");
        node.AddComponent<DestroySelfAfterDelay>().DelayTillDestroy = 1.0f;
        effect = &node;
    });
    scene.RunFrame(0.5f);
    scene.GetClock().SetTimeScale(0.0f);
    // Ten seconds of frames, ten times the delay, that add nothing to a clock at scale zero.
    for (int i = 0; i < 10; ++i) {
        scene.RunFrame(1.0f);
    }
    EXPECT_TRUE(effect);
    scene.GetClock().SetTimeScale(1.0f);
    // These two frames add 1.2 s of running time, which passes the 1 s delay even without the
    // earlier half second.
    scene.RunFrame(0.6f);
    scene.RunFrame(0.6f);
    EXPECT_FALSE(effect);
    // The child has no behaviour of its own; it goes with its parent.
    EXPECT_FALSE(child);
}

TEST(HideAllMeshesTest, StopsDrawingTheWholeSubtreeAndKeepsNodesActive) {
    Scene scene;
    MeshRenderer* own = nullptr;
    MeshRenderer* deep = nullptr;
    SceneNode* inner = nullptr;
    scene.Build([&](Scene& s) {
        SceneNode& root = s.CreateNode("Group");
        own = &root.AddComponent<MeshRenderer>();
        // Two levels down, below a node without a renderer, so a search of direct children alone
        // would miss it.
        inner = &root.CreateChild("A").CreateChild("B");
        deep = &inner->AddComponent<MeshRenderer>();
        root.AddComponent<HideAllMeshes>();
    });
    scene.RunFrame(0.1f);
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(deep->IsEnabled());
    EXPECT_TRUE(inner->IsActiveInHierarchy());
}

TEST(SafeAreaUIAdjustTest, StepsDownOnlyUnderACutOutAndOnlyOnce) {
    for (const bool cutOut : {false, true}) {
        SCOPED_TRACE(cutOut);
        Scene scene;
        scene.GetScreen().Resize(1080, 1920);
        if (cutOut) {
            // Leaves 80 of the 1920 units of height outside the safe area, which stands for the
            // cut-out.
            scene.GetScreen().SafeArea.Height = 1840.0f;
        }
        UIRect* rect = nullptr;
        scene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("TopBar");
            rect = &node.AddComponent<UIRect>();
            rect->AnchoredPosition = {10.0f, -100.0f};
            node.AddComponent<SafeAreaUIAdjust>();
        });
        scene.RunFrame(0.1f);
        scene.GetScreen().Resize(1920, 1080); // a later turn of the device changes nothing
        scene.RunFrame(0.1f);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition.x, 10.0f);
        // With the cut-out the bar moves 50 units down, from -100 to -150, and x is untouched. A
        // second adjustment after the turn would show here as a further step.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition.y, cutOut ? -150.0f : -100.0f);
    }
}

TEST(LookAtMainCameraTest, PanelForwardPointsAwayFromTheCamera) {
    Scene scene;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    SceneNode* panel = nullptr;
    scene.Build([&](Scene& s) {
        SceneNode& cameraNode = s.CreateNode("Camera");
        cameraNode.SetPosition({0.0f, 5.0f, -5.0f});
        camera = &cameraNode.AddComponent<Camera>();
        panel = &s.CreateNode("Panel");
        panel->SetPosition({2.0f, 0.0f, 3.0f});
        canvas = &panel->AddComponent<Canvas>();
        panel->AddComponent<LookAtMainCamera>();
    });
    scene.RunFrame(0.1f);
    // The test never assigns this camera; the behaviour has to find it and hand it to the canvas.
    EXPECT_EQ(canvas->WorldCamera.Get(), camera);
    // Panel minus camera is (2, -5, 8), about (0.21, -0.52, 0.83) once normalized: the direction
    // from the camera through the panel.
    const Vec3 expected = (Vec3{2.0f, 0.0f, 3.0f} - Vec3{0.0f, 5.0f, -5.0f}).Normalized();
    const Vec3 forward = panel->GetForward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

TEST(NormalsVisualizerTest, DrawsOneLinePerVertexAlongItsNormal) {
    Scene scene;
    auto mesh = std::make_shared<MeshGeometry>();
    mesh->Vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    // The second normal has length 2 on purpose: its line must end at z = 2, so normals are drawn
    // unscaled.
    mesh->Normals = {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Ring");
        node.AddComponent<MeshFilter>().Mesh = mesh;
        node.AddComponent<NormalsVisualizer>();
    });
    scene.RunFrame(0.1f);
    // A second frame must replace the first one's lines: the count stays 2, not 4.
    scene.RunFrame(0.1f);
    const auto& lines = scene.GetDebugLines().GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[1].From.x, 1.0f);
    EXPECT_FLOAT_EQ(lines[1].To.z, 2.0f);
}

} // namespace
} // namespace tintrove
