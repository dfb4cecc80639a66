// Camera framing: the distance for a board's width, the per-frame easing, the
// straight-down view after a win, and the hand pointer's switch.
#include "flow/InGameManager.h"

#include "FlowTestScene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// The distances in the tests are written to three decimals, so the tolerance covers their
// rounding: 9.526 stands for 9.5263.
constexpr float Near = 1e-3f;

// Checks each axis by itself with a non-fatal check, so one wrong vector shows all its wrong
// components at once.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = Near) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class InGameManagerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no settings carry over. As a member it
    // also outlives the scenes that test bodies build on it.
    MemorySettingsStore Store;
};

// The distance is half the needed view height over the tangent of half the field of view. The view
// is 1.2 times the board's width: 5 wide on 1080x2340 needs 6 * 2340 / 1080 = 13 high, and 6.5 /
// tan 30° = 11.258. A height under 11 is raised to 11, which gives 5.5 / tan 30° = 9.526, and the
// result is never less than the camera's starting distance.
TEST_F(InGameManagerTest, DistanceFitsTheBoardWidthWithinTheMinimumsOfHeightAndSceneDistance) {
    struct Case {
        int32_t ScreenWidth, ScreenHeight;
        // Vertical, in degrees: at 90 the minimum height gives 5.5 / tan 45° = 5.5.
        float FieldOfView;
        float XExtent;
        float CameraDistance; // from the origin, as the scene places the camera
        float Expected;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 60.0f, 5.0f, 5.0f, 9.526f},   // 9:16: width needs 10.67, the minimum 11 wins
        {1080, 2340, 60.0f, 5.0f, 5.0f, 11.258f},  // 9:19.5: width needs 13.0
        {1080, 1920, 60.0f, 3.0f, 5.0f, 9.526f},   // a small board is held at the minimum
        {1080, 2340, 60.0f, 3.0f, 5.0f, 9.526f},   // there too
        {1080, 1920, 60.0f, 5.0f, 20.0f, 20.0f},   // never closer than the scene placed it
        {1920, 1080, 60.0f, 5.0f, 5.0f, 9.526f},   // landscape
        {1080, 1920, 60.0f, 20.0f, 5.0f, 36.950f}, // a wide board backs the camera off
        {1080, 1920, 90.0f, 5.0f, 5.0f, 5.5f},     // a wider lens comes closer
    };
    for (const Case& c : cases) {
        // The direction normalises to (0, 0.8, -0.6), so the scaled position lies exactly
        // CameraDistance from the origin.
        const Vec3 position = Vec3(0.0f, 4.0f, -3.0f).Normalized() * c.CameraDistance;
        FlowTestScene game(Store, {.CameraPosition = position, .FieldOfView = c.FieldOfView});
        // Resized once the scene exists, so the calculation has to use the screen's present size,
        // not the one it was built with.
        game.World.GetScreen().Resize(c.ScreenWidth, c.ScreenHeight);
        EXPECT_NEAR(game.InGameMgr->CalcCamZDistance(c.XExtent), c.Expected, Near)
            << c.ScreenWidth << "x" << c.ScreenHeight << ", width " << c.XExtent;
    }
}

TEST_F(InGameManagerTest, BadCameraSettingsFallBackToTheMinimumsAndAreReported) {
    FlowTestScene game(Store, {.CameraPosition = {0.0f, 0.0f, -5.0f}});
    game.MainCamera->FieldOfView = 0.0f;
    // Without a usable angle no view height can be turned into a distance, so the 5 of the scene
    // placement is what remains, not 9.526.
    EXPECT_FLOAT_EQ(game.InGameMgr->CalcCamZDistance(5.0f), 5.0f);
    EXPECT_EQ(game.World.GetLog().Errors(),
              std::vector<std::string>{"Camera field of view out of range: 0.000000"});

    // A screen without width, or a width that is not a number, leaves the
    // minimum view height.
    game.MainCamera->FieldOfView = 60.0f;
    // A NaN must lose against the minimum height. If it came through the comparison, it would end
    // up in the camera's position.
    EXPECT_NEAR(game.InGameMgr->CalcCamZDistance(NAN), 9.526f, Near);
    game.World.GetScreen().Resize(0, 1920);
    EXPECT_NEAR(game.InGameMgr->CalcCamZDistance(5.0f), 9.526f, Near);
}

// The placement is 10 from the origin, so the look direction is (0, -8, 6) / 10 = (0, -0.8, 0.6).
// Until a level starts, the target equals the placement and the easing has nowhere to go.
TEST_F(InGameManagerTest, TheSceneCameraStaysUntilALevelStartsThenEasesTowardTheBoard) {
    const Vec3 placed{0.0f, 8.0f, -6.0f};
    FlowTestScene game(Store, {.CameraPosition = placed});
    InGameManager& inGame = *game.InGameMgr;
    SceneNode& camera = game.MainCamera->GetNode();
    EXPECT_FLOAT_EQ(inGame.CameraStartDistance, 10.0f);
    ExpectNear(inGame.CameraLookAt, {0.0f, -0.8f, 0.6f});
    ExpectNear(inGame.TargetCameraPos, placed);
    const Quat placedRotation = camera.GetRotation();

    game.GoTo("Goto InGame");
    // 5 wide on 9:16 needs 9.526, less than the scene's 10: the camera backs
    // away from the board's centre along its own direction by 10.
    const Vec3 target = Vec3(0.0f, 0.0f, 0.5f) - inGame.CameraLookAt * 10.0f;
    ExpectNear(inGame.TargetCameraPos, target);
    // The target looks along the same direction as the placed camera, so starting a level shifts
    // the view but hardly turns it.
    EXPECT_LT(Quat::Angle(inGame.TargetCameraRot, placedRotation), 0.1f);
    ExpectNear(camera.GetPosition(), placed); // no snap

    // Each frame covers 5 % of the remaining way, whatever the frame's length
    // and even with play frozen.
    game.World.GetClock().SetTimeScale(0.0f);
    Vec3 expected = placed;
    // The step depends on the number of frames alone, so even a delta of 0 moves the camera. In
    // the first frame z goes from -6 to -5.975, 5 % of 0.5.
    for (float delta : {1.0f / 60.0f, 0.5f, 0.0f}) {
        game.World.RunFrame(delta);
        expected = expected + (target - expected) * 0.05f;
        ExpectNear(camera.GetPosition(), expected, 1e-4f);
    }
    // After 300 more frames 0.95^300 of the way is left, far below the tolerance.
    game.Driver.RunFrames(300);
    ExpectNear(camera.GetPosition(), target, 1e-3f);
}

TEST_F(InGameManagerTest, TheCameraHoldsStillInTheMainMenu) {
    FlowTestScene game(Store);
    SceneNode& camera = game.MainCamera->GetNode();
    const Vec3 placed = camera.GetPosition();
    // The last argument asks for a snap. Without it the call only sets a target, and in the main
    // menu no frame eases toward that.
    game.InGameMgr->SetCameraCenterAndXExtent(Vec3::Zero(), {0.0f, -1.0f, 0.0f}, 5.0f, false);
    game.Driver.RunFrames(10);
    ExpectNear(camera.GetPosition(), placed);

    game.InGameMgr->SetCameraCenterAndXExtent(Vec3::Zero(), {0.0f, -1.0f, 0.0f}, 5.0f, true);
    ExpectNear(camera.GetPosition(), game.InGameMgr->TargetCameraPos); // a snap moves it anyway
}

// The scene distance is 5 here, so the minimum of 9.526 decides the height above the board.
TEST_F(InGameManagerTest, AWinTurnsTheCameraStraightDownOneSecondLater) {
    FlowTestScene game(Store, {.CameraPosition = {0.0f, 4.0f, -3.0f}});
    InGameManager& inGame = *game.InGameMgr;
    game.GoTo("Goto InGame");
    const Vec3 boardTarget = inGame.TargetCameraPos;

    inGame.PrepareForLevelComplete();
    game.Driver.RunSeconds(0.9f);
    ExpectNear(inGame.TargetCameraPos, boardTarget);
    // Now 1.1 seconds after the win, just past the delay.
    game.Driver.RunSeconds(0.2f);
    // Centre (0, 0, -1), seen from 9.526 straight above, the top of the screen
    // toward +z.
    ExpectNear(inGame.TargetCameraPos, {0.0f, 9.526f, -1.0f});
    ExpectNear(inGame.TargetCameraRot * Vec3::Forward(), {0.0f, -1.0f, 0.0f});
    // Looking straight down leaves the roll open, so the up direction is checked as well as the
    // forward one.
    ExpectNear(inGame.TargetCameraRot * Vec3::Up(), {0.0f, 0.0f, 1.0f});

    // Position and rotation both ease, so the camera needs many frames to arrive; the looser
    // tolerance allows for what is left.
    game.Driver.RunFrames(400);
    SceneNode& camera = game.MainCamera->GetNode();
    ExpectNear(camera.GetPosition(), {0.0f, 9.526f, -1.0f}, 1e-2f);
    ExpectNear(camera.GetForward(), {0.0f, -1.0f, 0.0f}, 1e-2f);
}

// The retry comes 0.5 seconds after the win, and the check 1.5 seconds after it. A turn still
// pending would have fired by then and replaced the board's framing with the view from above.
TEST_F(InGameManagerTest, ALevelStartedBeforeTheTurnCancelsIt) {
    FlowTestScene game(Store);
    InGameManager& inGame = *game.InGameMgr;
    game.GoTo("Goto InGame");
    const Vec3 boardTarget = inGame.TargetCameraPos;
    inGame.PrepareForLevelComplete();
    game.Driver.RunSeconds(0.5f);
    game.GameStateMgr->OnRetryButtonPressed();
    game.Driver.RunSeconds(1.0f);
    ExpectNear(inGame.TargetCameraPos, boardTarget);
}

// Builds its own small scene, because the level has to start between the creation of the
// components and their first frame. The framing must then read the camera's placement by itself,
// and the later start must not reset the target to that placement.
TEST_F(InGameManagerTest, ALevelStartedBeforeTheFirstFrameFramesFromTheScenePlacement) {
    MemorySettingsStore store;
    Scene world(store);
    const Vec3 placed{0.0f, 8.0f, -6.0f};
    InGameManager* inGame = nullptr;
    Camera* camera = nullptr;
    // The raw pointers taken out of the callback refer to components of the scene's nodes, so they
    // are good only while world lives.
    world.Build([&](Scene& scene) {
        auto& hub = scene.CreateNode("Hub").AddComponent<RefGOManager>();
        SceneNode& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition(placed);
        cameraNode.LookAt(Vec3::Zero());
        camera = &cameraNode.AddComponent<Camera>();
        auto& levels = scene.CreateNode("Levels").AddComponent<LevelsManager>();
        LevelFiles files;
        files.LevelText = {"level.txt", testsupport::OneColourLevelText(5, 2, 10)};
        levels.LevelMetasPerStep = {LevelFilesPerStep{0, {files}}};
        inGame = &scene.CreateNode("InGame").AddComponent<InGameManager>();
        // The manager and the hub refer to each other, so both ends are set. Neither is handed the
        // camera.
        inGame->RGOM = hub;
        hub.LevelsMgr = levels;
        hub.InGameMgr = inGame;
    });
    inGame->StartNewGame(); // created, not started yet
    const Vec3 target = Vec3(0.0f, 0.0f, 0.5f) - Vec3(0.0f, -0.8f, 0.6f) * 10.0f;
    ExpectNear(inGame->TargetCameraPos, target);
    world.RunFrame(1.0f / 60.0f); // starting now must not undo the framing
    ExpectNear(inGame->TargetCameraPos, target);
    // One frame covers 5 % of the way from the placement, which also shows that the early start
    // did not snap the camera.
    ExpectNear(camera->GetNode().GetPosition(), placed + (target - placed) * 0.05f, 1e-4f);
    EXPECT_TRUE(world.GetLog().Errors().empty());
}

// From the origin there is no direction toward the origin to normalise, so the camera's forward
// vector takes its place and the log says so.
TEST_F(InGameManagerTest, ACameraOnTheOriginFramesAlongItsOwnView) {
    FlowTestScene game(Store, {.CameraPosition = Vec3::Zero()});
    ExpectNear(game.InGameMgr->CameraLookAt, game.MainCamera->GetNode().GetForward());
    EXPECT_EQ(
        game.World.GetLog().Errors(),
        std::vector<std::string>{"Main camera placed at the world origin: framing along its view"});
    game.GoTo("Goto InGame");
    // The starting distance is 0 here, so the minimum view height alone keeps the camera off the
    // board.
    EXPECT_GT(Vec3::Distance(game.InGameMgr->TargetCameraPos, {0.0f, 0.0f, 0.5f}), 9.0f);
}

TEST_F(InGameManagerTest, TheHandPointerStaysHiddenWhileSwitchedOff) {
    // The expectations below hold only while the constant is off, so switching it on stops the
    // test here.
    ASSERT_FALSE(Constants::ShowHandPointer);
    FlowTestScene game(Store);
    SceneNode& hand = game.World.CreateNode("Hand");
    auto& rect = hand.AddComponent<UIRect>();
    rect.AnchorMin = rect.AnchorMax = {0.1f, 0.2f};
    hand.SetActive(false);
    game.InGameMgr->PointingHandGO = hand;
    game.InGameMgr->PointingHandImgRect = rect;
    // Asks for the pointer to be shown at a screen position; with the switch off, neither the
    // node's active flag nor its anchors may change.
    game.InGameMgr->UpdateHandPointer(true, {540.0f, 960.0f, 0.0f});
    EXPECT_FALSE(hand.IsActiveSelf());
    EXPECT_EQ(rect.AnchorMin, Vec2(0.1f, 0.2f));
}

} // namespace
} // namespace tintrove
