// Camera framing for play and for the won board, the level start sequence and
// the hand pointer.
#include "flow/InGameManager.h"

#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tintrove {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// The board's width plus a fifth fits the view.
constexpr float BoardWidthMargin = 1.2f;
constexpr float LevelCompleteXExtent = 5.0f;
constexpr Vec3 StraightDown{0.0f, -1.0f, 0.0f};

} // namespace

void InGameManager::OnCreated() {
    MainCamera = Camera::FindMain(GetScene());
    if (!MainCamera) {
        GetScene().GetLog().Error("Missing main camera for " + GetNode().GetName());
    }
    if (SceneNode* hand = PointingHandGO.Get()) {
        hand->SetActive(false);
    }
}

void InGameManager::OnStarted() {
    TakeSceneCameraPlacement();
}

// The scene's camera placement decides the in-game view direction. It is taken
// once, at start, or earlier if a level starts before this component does, so
// that a first framing never works from an unset direction.
void InGameManager::TakeSceneCameraPlacement() {
    if (HasSceneCameraPlacement || !MainCamera) {
        return;
    }
    HasSceneCameraPlacement = true;
    const SceneNode& camera = MainCamera->GetNode();
    const Vec3 position = camera.GetPosition();
    CameraStartDistance = position.Length();
    CameraLookAt = (-position).Normalized();
    if (CameraLookAt == Vec3::Zero()) {
        // A camera on the origin has no direction to it; its own view is used.
        CameraLookAt = camera.GetForward();
        GetScene().GetLog().Error("Main camera placed at the world origin: framing along its view");
    }
    TargetCameraPos = position;
    TargetCameraRot = camera.GetRotation();
}

void InGameManager::StartNewGame() {
    // A win's top-down turn still pending must not swing the camera away from
    // the level that starts now.
    if (LCCameraTransition != 0) {
        StopRoutine(LCCameraTransition);
        LCCameraTransition = 0;
    }
    RefGOManager* hub = RGOM.Get();
    if (hub == nullptr) {
        GetScene().GetLog().Error("Missing RefGOManager to start level");
        return;
    }
    if (TargetImageManager* targetImage = hub->TargetImageMgr.Get()) {
        targetImage->StartNewGame();
    }
    if (RingsGridManager* grid = hub->RingsGridMgr.Get()) {
        grid->StartNewGame();
    }
    if (InGameHUDManager* hud = hub->InGameHUDMgr.Get()) {
        hud->StartNewGame();
    }
    if (AllRulesUIManager* rules = hub->AllRulesUIMgr.Get()) {
        rules->StartNewGame();
    }
    const LevelsManager* levels = hub->LevelsMgr.Get();
    if (levels == nullptr) {
        GetScene().GetLog().Error("Missing LevelsManager to start level");
        return;
    }
    if (TextLabel* levelText = hub->LevelText.Get()) {
        levelText->Text = std::to_string(static_cast<int64_t>(levels->CurLevelIdx) + 1);
    }
    // A level that did not load has no width; the catalogue has reported it.
    if (const LevelMetadata* level = levels->GetLevelMetadata()) {
        TakeSceneCameraPlacement();
        SetCameraCenterAndXExtent({0.0f, 0.0f, Constants::CameraInGameZOffset}, CameraLookAt,
                                  static_cast<float>(level->GridXSize), false);
    }
}

void InGameManager::PrepareForLevelComplete() {
    if (RGOM && RGOM->InGameHUDMgr) {
        RGOM->InGameHUDMgr->PrepareForLevelComplete();
    }
    LCCameraTransition = StartRoutine(PerformLCCameraTransition());
}

Routine InGameManager::PerformLCCameraTransition() {
    co_await WaitSeconds(Constants::CameraLCTransitionDuration);
    LCCameraTransition = 0;
    SetCameraCenterAndXExtent({0.0f, 0.0f, Constants::CameraLevelCompleteZOffset}, StraightDown,
                              LevelCompleteXExtent, false);
}

float InGameManager::CalcCamZDistance(float xExtent) {
    TakeSceneCameraPlacement();
    if (!MainCamera) {
        return CameraStartDistance;
    }
    const float fieldOfView = MainCamera->FieldOfView;
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        GetScene().GetLog().Error("Camera field of view out of range: " +
                                  std::to_string(fieldOfView));
        return CameraStartDistance;
    }
    const float aspect = MainCamera->GetAspect();
    float height = aspect > 0.0f ? xExtent * BoardWidthMargin / aspect : 0.0f;
    // Also catches a width that is not a number.
    if (!(height >= Constants::CameraMinFrustrumHeight)) {
        height = Constants::CameraMinFrustrumHeight;
    }
    const float distance = height * 0.5f / std::tan(fieldOfView * 0.5f * DegreesToRadians);
    return distance > CameraStartDistance ? distance : CameraStartDistance;
}

void InGameManager::SetCameraCenterAndXExtent(Vec3 center, Vec3 lookAt, float xExtent, bool snap) {
    const Vec3 direction = lookAt.Normalized();
    if (direction == Vec3::Zero()) {
        GetScene().GetLog().Error("Camera view direction is zero; framing skipped");
        return;
    }
    TargetCameraPos = center - direction * CalcCamZDistance(xExtent);
    // Straight down, the top of the screen faces +z, as LookRotation keeps it.
    TargetCameraRot = Quat::LookRotation(direction, Vec3::Up());
    if (snap && MainCamera) {
        SceneNode& camera = MainCamera->GetNode();
        camera.SetPosition(TargetCameraPos);
        camera.SetRotation(TargetCameraRot);
    }
}

// Eased per frame rather than per second, so the camera keeps moving toward its
// target even while play is frozen (time scale 0).
void InGameManager::OnUpdate() {
    if (!MainCamera) {
        return;
    }
    if (RGOM && RGOM->GameStateMgr && RGOM->GameStateMgr->GetGameState() == GameState::MainMenu) {
        return;
    }
    SceneNode& camera = MainCamera->GetNode();
    camera.SetPosition(Vec3::Lerp(camera.GetPosition(), TargetCameraPos, Constants::CameraLerp));
    camera.SetRotation(Quat::Lerp(camera.GetRotation(), TargetCameraRot, Constants::CameraLerp));
}

void InGameManager::UpdateHandPointer(bool show, Vec3 touchPos) {
    if (!Constants::ShowHandPointer) {
        return;
    }
    if (SceneNode* hand = PointingHandGO.Get()) {
        hand->SetActive(show);
    }
    const Screen& screen = GetScene().GetScreen();
    UIRect* rect = PointingHandImgRect.Get();
    if (!show || rect == nullptr || screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    const Vec2 anchor{touchPos.x / static_cast<float>(screen.Width),
                      touchPos.y / static_cast<float>(screen.Height)};
    rect->AnchorMin = anchor;
    rect->AnchorMax = anchor;
}

} // namespace tintrove
