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
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRect.h"

#include <optional>
#include <vector>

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
    // Scene values, may be absent: the parts of the screen the board (in play)
    // and the picture (once won) are framed into, so that nothing of the HUD
    // or the level-complete screen lies over them. Without them the framing
    // fits the board's width to the whole view.
    Ref<SceneNode> BoardAreaGO;
    Ref<SceneNode> PictureAreaGO;
    // Scene values: parts of the HUD that show now and then (the first-play
    // guide) and take their room out of the board's area while they show.
    std::vector<Ref<SceneNode>> BoardKeepOutGOs;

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
    // Puts the camera at its target now, as a skipped level end does.
    void SnapCameraToTarget();
    // A win's turn down onto the picture is still to come.
    bool IsTurningToThePicture() const { return LCCameraTransition != 0; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void TakeSceneCameraPlacement();
    // The x the in-game view centres on: the middle of the cells that hold
    // rings, as far as the framing leaves room.
    float CentreOnPlayableCells(Vec3 centre, float xExtent);

    enum class Framed { Nothing, Board, Picture };
    // The world points the view must show: every cell and stand of the board,
    // or the corners of the won picture.
    std::vector<Vec3> GetFramedPoints(Framed what) const;
    // Slides and moves the target placement back or nearer along the view so
    // that `points` fill the area's rectangle on the screen, no nearer than
    // the scene placed the camera.
    void FitIntoArea(const std::vector<Vec3>& points, const SceneNode& area, Vec3 direction);
    // The area's rectangle on the screen, less what the keep-outs that show
    // take of it from its nearer end.
    std::optional<UILayout::ScreenBox> GetFramingArea(const SceneNode& area) const;
    // Frames `what` again when its area has moved on the screen (a turned or
    // resized screen, a layout that changed).
    void RefitWhenAreaMoved();

    Framed LastFramed = Framed::Nothing;
    Vec3 LastCenter;
    Vec3 LastLookAt;
    float LastXExtent = 0.0f;
    Vec2 LastAreaMin;
    Vec2 LastAreaMax;
    bool HasSceneCameraPlacement = false;
    RoutineId LCCameraTransition = 0;
};

} // namespace tintrove
