// The main camera's framing and the level start. The camera eases every frame
// toward a target: the board seen from the direction the scene placed the
// camera in while a level is played, and a straight-down view once it is won.
// It also places the optional hand pointer under the finger.
#pragma once

#include "board/LevelPresentation.h"
#include "platform/base/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/parts/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

class RefGOManager;

class InGameManager : public Component, public LevelPresentation {
public:
    Ref<RefGOManager> RGOM;
    Ref<SceneNode> PointingHandGO;
    Ref<UIRect> PointingHandImgRect;
    Ref<Camera> MainCamera;
    float CameraStartDistance = 0.0f;
    Vec3 CameraLookAt;
    Vec3 TargetCameraPos;
    Quat TargetCameraRot;

    // What the level number shows while a level from a share code is played.
    static constexpr const char* SharedLevelLabel = "Shared";
    static constexpr const char* DailyLevelLabel = "Daily";

    // Starts or restarts the current level.
    void StartNewGame();
    void PrepareForLevelComplete() override;
    void UpdateHandPointer(bool show, Vec3 touchPos) override;
    void SetCameraCenterAndXExtent(Vec3 center, Vec3 lookAt, float xExtent, bool snap);
    // How far back the camera sits for a board this wide to fit the view.
    float CalcCamZDistance(float xExtent);
    Routine PerformLCCameraTransition();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void TakeSceneCameraPlacement();
    // The x the in-game view centres on: the middle of the cells that hold
    // rings, as far as the framing leaves room.
    float CentreOnPlayableCells(Vec3 centre, float xExtent);

    bool HasSceneCameraPlacement = false;
    RoutineId LCCameraTransition = 0;
};

} // namespace tintrove
