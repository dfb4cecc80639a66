// Camera framing for play and for the won board, the level start sequence and
// the hand pointer.
#include "flow/InGameManager.h"

#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILayout.h"
#include "progress/AllCoinsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tintrove {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// The board's width plus a fifth fits the view.
constexpr float BoardWidthMargin = 1.2f;
constexpr float LevelCompleteXExtent = 5.0f;
constexpr Vec3 StraightDown{0.0f, -1.0f, 0.0f};
// Framed into an area, a board comes this much nearer than the scene placed
// the camera at most, so that a small board does not fill the screen.
constexpr float NearestFit = 0.8f;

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
    if (GameStateManager* flow = hub->GameStateMgr.Get()) {
        flow->OnLevelStarted();
    }
    if (AllCoinsManager* coins = hub->AllCoinsMgr.Get()) {
        coins->DropCoinsToFly();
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
        const bool daily = levels->GetCurLevelId().GetSource() == LevelId::Source::Daily;
        levelText->Text = !levels->IsPlayingSharedLevel()
                              ? std::to_string(static_cast<int64_t>(levels->CurLevelIdx) + 1)
                          : daily ? DailyLevelLabel
                                  : SharedLevelLabel;
    }
    // A level that did not load has no width; the catalogue has reported it.
    if (const LevelMetadata* level = levels->GetLevelMetadata()) {
        TakeSceneCameraPlacement();
        const auto xExtent = static_cast<float>(level->GridXSize);
        const Vec3 centre{0.0f, 0.0f, Constants::CameraInGameZOffset};
        SetCameraCenterAndXExtent({CentreOnPlayableCells(centre, xExtent), centre.y, centre.z},
                                  CameraLookAt, xExtent, false);
        LastFramed = Framed::Board;
        if (const SceneNode* area = BoardAreaGO.Get()) {
            FitIntoArea(GetFramedPoints(Framed::Board), *area, CameraLookAt);
        }
    }
}

// Blocked columns leave the board's cells off the middle of the grid. The
// framing's distance stays that of the whole grid; the view slides sideways
// towards the middle of the cells that hold rings, only as far as every such
// cell and every destination stays in view with a margin.
float InGameManager::CentreOnPlayableCells(Vec3 centre, float xExtent) {
    const RefGOManager* hub = RGOM.Get();
    const RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    const Camera* camera = MainCamera.Get();
    if (board == nullptr || camera == nullptr || !board->HasBoard()) {
        return centre.x;
    }
    constexpr float HalfCell = 0.5f;
    constexpr float Margin = 0.15f;
    const Vec3 eye = centre - CameraLookAt * CalcCamZDistance(xExtent);
    const float spread =
        std::tan(camera->FieldOfView * 0.5f * DegreesToRadians) * camera->GetAspect();
    // Where the view's centre may stand for a point to stay in view.
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    const auto keepInView = [&](Vec3 point) {
        const float room = Vec3::Dot(point - eye, CameraLookAt) * spread - HalfCell - Margin;
        low = std::max(low, point.x - room);
        high = std::min(high, point.x + room);
    };
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
            if (board->GetOccupiedGridCell(x, y) != nullptr) {
                const Vec3 cell = board->GetGridCellWorldPos(x, y);
                keepInView(cell);
                left = std::min(left, cell.x);
                right = std::max(right, cell.x);
            }
        }
    }
    if (const AllDestinationsManager* destinations = hub->AllDestinationsMgr.Get()) {
        for (const auto& [colour, destination] : destinations->Destinations) {
            if (destination) {
                keepInView(destination->GetNode().GetPosition());
            }
        }
    }
    if (left > right || low > high) {
        return centre.x;
    }
    return std::clamp((left + right) * 0.5f, low, high);
}

// The board is won: the win is stored at once, before the picture is
// revealed, then the HUD and the camera turn to the picture.
void InGameManager::PrepareForLevelComplete() {
    if (RGOM && RGOM->GameStateMgr) {
        RGOM->GameStateMgr->StoreLevelWin();
    }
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
    LastFramed = Framed::Picture;
    if (const SceneNode* area = PictureAreaGO.Get()) {
        FitIntoArea(GetFramedPoints(Framed::Picture), *area, StraightDown);
    }
}

std::vector<Vec3> InGameManager::GetFramedPoints(Framed what) const {
    std::vector<Vec3> points;
    const RefGOManager* hub = RGOM.Get();
    if (hub == nullptr) {
        return points;
    }
    // A cell's tile and a stack's first rings; a stand and its pegs.
    const auto addBox = [&points](Vec3 centre, float half, float height) {
        for (const float x : {-half, half}) {
            for (const float z : {-half, half}) {
                for (const float y : {0.0f, height}) {
                    points.push_back(centre + Vec3{x, y, z});
                }
            }
        }
    };
    if (what == Framed::Board) {
        if (const RingsGridManager* board = hub->RingsGridMgr.Get(); board && board->HasBoard()) {
            for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
                for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
                    addBox(board->GetGridCellWorldPos(x, y), 0.5f, 0.3f);
                }
            }
        }
        if (const AllDestinationsManager* destinations = hub->AllDestinationsMgr.Get()) {
            for (const auto& [colour, destination] : destinations->Destinations) {
                if (destination) {
                    addBox(destination->GetNode().GetPosition(), 0.55f, 0.6f);
                }
            }
        }
    } else if (what == Framed::Picture) {
        const TargetImageManager* target = hub->TargetImageMgr.Get();
        const UIImage* mask = target != nullptr ? target->TargetMask.Get() : nullptr;
        if (mask != nullptr) {
            const UIPlacement placed = PlaceWorldElement(mask->GetNode());
            for (const Vec2 corner : {placed.Min, placed.Max, Vec2{placed.Min.x, placed.Max.y},
                                      Vec2{placed.Max.x, placed.Min.y}}) {
                points.push_back(placed.Point(corner));
            }
        }
    }
    return points;
}

// The view keeps its direction; a few rounds of "move back until the points'
// box fits, then slide until it is centred" settle on the placement, since a
// point's place on the screen changes smoothly with the camera's.
void InGameManager::FitIntoArea(const std::vector<Vec3>& points, const SceneNode& area,
                                Vec3 direction) {
    const Camera* camera = MainCamera.Get();
    const std::optional<UILayout::ScreenBox> box = GetFramingArea(area);
    const Screen& screen = GetScene().GetScreen();
    if (camera == nullptr || !box || points.empty() || screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    LastAreaMin = box->Min;
    LastAreaMax = box->Max;
    const auto width = static_cast<float>(screen.Width);
    const auto height = static_cast<float>(screen.Height);
    // The area in the view's own terms, -1 to 1 across and up.
    const Vec2 low{box->Min.x / width * 2.0f - 1.0f, box->Min.y / height * 2.0f - 1.0f};
    const Vec2 high{box->Max.x / width * 2.0f - 1.0f, box->Max.y / height * 2.0f - 1.0f};
    if (!(high.x - low.x > 0.01f && high.y - low.y > 0.01f)) {
        return;
    }
    const Vec3 forward = direction.Normalized();
    const Quat rotation = Quat::LookRotation(forward, Vec3::Up());
    const Vec3 right = rotation * Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 up = rotation * Vec3{0.0f, 1.0f, 0.0f};
    const float spreadY = std::tan(camera->FieldOfView * 0.5f * DegreesToRadians);
    const float spreadX = spreadY * camera->GetAspect();
    // A field of view out of range keeps the framing by width alone.
    if (!(spreadY > 0.0f && spreadX > 0.0f && std::isfinite(spreadY) && std::isfinite(spreadX))) {
        return;
    }
    Vec3 middle = Vec3::Zero();
    for (const Vec3& point : points) {
        middle = middle + point;
    }
    middle = middle * (1.0f / static_cast<float>(points.size()));
    // The won picture fills its area; a board comes only so near.
    const float nearest = &area == PictureAreaGO.Get() ? 1.0f : CameraStartDistance * NearestFit;
    Vec3 eye = TargetCameraPos;
    for (int round = 0; round < 12; ++round) {
        Vec2 seenLow{std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity()};
        Vec2 seenHigh = seenLow * -1.0f;
        for (const Vec3& point : points) {
            const Vec3 offset = point - eye;
            const float depth = std::max(Vec3::Dot(offset, forward), 0.01f);
            const Vec2 seen{Vec3::Dot(offset, right) / (depth * spreadX),
                            Vec3::Dot(offset, up) / (depth * spreadY)};
            seenLow = {std::min(seenLow.x, seen.x), std::min(seenLow.y, seen.y)};
            seenHigh = {std::max(seenHigh.x, seen.x), std::max(seenHigh.y, seen.y)};
        }
        const float fill = std::max((seenHigh.x - seenLow.x) / (high.x - low.x),
                                    (seenHigh.y - seenLow.y) / (high.y - low.y));
        const float depth = Vec3::Dot(middle - eye, forward);
        const float newDepth = std::max(depth * fill, nearest);
        eye = eye - forward * (newDepth - depth);
        // Where the box's middle lies across the view, and where it should.
        const Vec2 seenMiddle = (seenLow + seenHigh) * 0.5f;
        const Vec2 wanted = (low + high) * 0.5f;
        eye = eye + right * ((seenMiddle.x * depth - wanted.x * newDepth) * spreadX) +
              up * ((seenMiddle.y * depth - wanted.y * newDepth) * spreadY);
    }
    if (std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z)) {
        TargetCameraPos = eye;
    }
}

std::optional<UILayout::ScreenBox> InGameManager::GetFramingArea(const SceneNode& area) const {
    std::optional<UILayout::ScreenBox> box = UILayout::GetScreenRect(area);
    if (!box || &area != BoardAreaGO.Get()) {
        return box;
    }
    for (const Ref<SceneNode>& keepOut : BoardKeepOutGOs) {
        const SceneNode* node = keepOut.Get();
        if (node == nullptr || !node->IsActiveInHierarchy()) {
            continue;
        }
        const std::optional<UILayout::ScreenBox> taken = UILayout::GetScreenRect(*node);
        if (!taken || taken->Max.x <= box->Min.x || taken->Min.x >= box->Max.x ||
            taken->Max.y <= box->Min.y || taken->Min.y >= box->Max.y) {
            continue;
        }
        if (taken->Min.y + taken->Max.y < box->Min.y + box->Max.y) {
            box->Min.y = std::min(taken->Max.y, box->Max.y);
        } else {
            box->Max.y = std::max(taken->Min.y, box->Min.y);
        }
    }
    return box;
}

void InGameManager::RefitWhenAreaMoved() {
    const SceneNode* area = LastFramed == Framed::Board     ? BoardAreaGO.Get()
                            : LastFramed == Framed::Picture ? PictureAreaGO.Get()
                                                            : nullptr;
    if (area == nullptr) {
        return;
    }
    const std::optional<UILayout::ScreenBox> box = GetFramingArea(*area);
    if (!box || (box->Min == LastAreaMin && box->Max == LastAreaMax)) {
        return;
    }
    const Vec3 direction = LastFramed == Framed::Board ? CameraLookAt : StraightDown;
    if (LastFramed == Framed::Board) {
        if (const RefGOManager* hub = RGOM.Get(); hub && hub->LevelsMgr) {
            if (const LevelMetadata* level = hub->LevelsMgr->GetLevelMetadata()) {
                const auto xExtent = static_cast<float>(level->GridXSize);
                const Vec3 centre{0.0f, 0.0f, Constants::CameraInGameZOffset};
                SetCameraCenterAndXExtent(centre, direction, xExtent, false);
            }
        }
    } else {
        SetCameraCenterAndXExtent({0.0f, 0.0f, Constants::CameraLevelCompleteZOffset}, direction,
                                  LevelCompleteXExtent, false);
    }
    FitIntoArea(GetFramedPoints(LastFramed), *area, direction);
}

void InGameManager::SnapCameraToTarget() {
    if (Camera* camera = MainCamera.Get()) {
        camera->GetNode().SetPosition(TargetCameraPos);
        camera->GetNode().SetRotation(TargetCameraRot);
    }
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
    RefitWhenAreaMoved();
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
