/*
 * Works out afresh on each update where the hand and the text belong, from the board, canvas and
 * camera as they are at that moment, so a changed board needs no notification. OnUpdate finds the
 * move, has PlaceText settle the text, and then sets the hand along the move's path. World
 * positions are first turned into canvas points, and this node's own canvas point is then
 * subtracted, because both rectangles are placed relative to its centre.
 */
#include "board/FirstMoveHint.h"

#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/UtilsEasing.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tintrove {

std::optional<FirstMoveHint::Move> FirstMoveHint::FindFirstMove() const {
    const RingsGridManager* board = RGOM ? RGOM->RingsGridMgr.Get() : nullptr;
    if (board == nullptr || !board->HasBoard()) {
        return std::nullopt;
    }
    // The order decides which move is shown when a ring has several: x + 1, x - 1, y + 1, then y -
    // 1. Neighbours are not checked against the grid's edges here, so at x = 0 the validity check
    // is asked about x = -1 and has to refuse it.
    constexpr std::array<Vec2Int, 4> Steps = {Vec2Int(1, 0), Vec2Int(-1, 0), Vec2Int(0, 1),
                                              Vec2Int(0, -1)};
    for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
            if (board->GetOccupiedGridCell(x, y) == nullptr) {
                continue;
            }
            for (const Vec2Int step : Steps) {
                if (board->CheckMoveValidity(x, y, x + step.x, y + step.y)) {
                    return Move{board->GetGridCellWorldPos(x, y),
                                board->GetGridCellWorldPos(x + step.x, y + step.y)};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<float> FirstMoveHint::FindBoardBottom() const {
    const RingsGridManager* board = RGOM ? RGOM->RingsGridMgr.Get() : nullptr;
    const Canvas* canvas = RGOM ? RGOM->MainCanvas.Get() : nullptr;
    const Camera* camera = Camera::FindMain(GetScene());
    if (board == nullptr || !board->HasBoard() || canvas == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    // The board is a rectangle of tiles on the table: its lowest point on
    // the screen is a corner of a corner tile.
    const int32_t lastX = board->GetGridXSize() - 1;
    const int32_t lastY = board->GetGridYSize() - 1;
    constexpr float Half = Constants::GridCellSize * 0.5f;
    // Canvas y grows upwards, so the lowest point is the smallest y, and the search starts from
    // the largest float. On a board one cell wide some corners are visited twice, which does not
    // change the result.
    float bottom = std::numeric_limits<float>::max();
    for (const Vec2Int cell :
         {Vec2Int(0, 0), Vec2Int(lastX, 0), Vec2Int(0, lastY), Vec2Int(lastX, lastY)}) {
        const Vec3 at = board->GetGridCellWorldPos(cell.x, cell.y);
        for (const float dx : {-Half, Half}) {
            for (const float dz : {-Half, Half}) {
                bottom = std::min(
                    bottom,
                    UILayout::WorldToCanvasPoint(*canvas, *camera, at + Vec3{dx, 0.0f, dz}).y);
            }
        }
    }
    return bottom;
}

// Takes this node's point on the canvas. With a centre y of 500, a text height of 200 and a board
// bottom at 560, the top moves from 600 to 560 - 24 = 536. If the floor's top is at 400, the room
// is 536 - 400 - 24 = 112 and the scale 0.56; at 450 the scale would be 0.31 and the text is
// hidden.
void FirstMoveHint::PlaceText(Vec2 centre) {
    UIRect* text = TextRect.Get();
    if (text == nullptr) {
        return;
    }
    const float height = text->SizeDelta.y;
    float top = centre.y + height * 0.5f;
    if (const std::optional<float> board = FindBoardBottom()) {
        // The minimum only ever lowers the text; a board that stands high leaves it centred.
        top = std::min(top, *board - TextGap);
    }
    float scale = 1.0f;
    if (const UIRect* floorRect = FloorRect.Get()) {
        if (const std::optional<Vec2> floorPivot = UILayout::GetCanvasPoint(floorRect->GetNode())) {
            // The canvas point is that of the pivot, so the part of the height above the pivot is
            // added to reach the top edge.
            const float floorTop =
                floorPivot->y + floorRect->SizeDelta.y * (1.0f - floorRect->Pivot.y);
            scale = std::clamp((top - floorTop - TextGap) / height, 0.0f, 1.0f);
        }
    }
    text->AnchorMin = {0.5f, 0.5f};
    text->AnchorMax = {0.5f, 0.5f};
    // With the pivot on the top edge, shrinking draws the bottom up and leaves the gap to the
    // board unchanged.
    text->Pivot = {0.5f, 1.0f};
    text->AnchoredPosition = {0.0f, top - centre.y};
    text->GetNode().SetLocalScale({scale, scale, 1.0f});
    // Smaller than half its size it could not be read: none is better.
    text->GetNode().SetActive(scale >= MinTextScale);
}

void FirstMoveHint::OnUpdate() {
    UIRect* hand = HandRect.Get();
    const Canvas* canvas = RGOM ? RGOM->MainCanvas.Get() : nullptr;
    const Camera* camera = Camera::FindMain(GetScene());
    const std::optional<Vec2> centre = UILayout::GetCanvasPoint(GetNode());
    const std::optional<Move> move = FindFirstMove();
    if (centre) {
        // Placed before the checks below, so the text keeps clear of the board even when there is
        // no move to show.
        PlaceText(*centre);
    }
    if (hand == nullptr || canvas == nullptr || camera == nullptr || !centre || !move) {
        if (hand != nullptr) {
            hand->GetNode().SetActive(false);
        }
        return;
    }
    hand->GetNode().SetActive(true);
    const Vec2 from = UILayout::WorldToCanvasPoint(*canvas, *camera, move->From) - *centre;
    const Vec2 to = UILayout::WorldToCanvasPoint(*canvas, *camera, move->To) - *centre;
    // A rest on the ring, then the sweep to where it would land.
    const float cycle = RestSeconds + SweepSeconds;
    // With the default times a cycle lasts 1.4 s. A clock of 3.25 s gives phase 0.45, still
    // resting; 3.75 s gives 0.95, which is (0.95 - 0.5) / 0.9 = 0.5 of the sweep before easing.
    // The remainder is taken before narrowing to float.
    const auto phase = static_cast<float>(std::fmod(GetScene().GetClock().GetTime(), cycle));
    const float t = phase < RestSeconds
                        ? 0.0f
                        : UtilsEasing::EaseInOutCubic((phase - RestSeconds) / SweepSeconds);
    hand->AnchorMin = {0.5f, 0.5f};
    hand->AnchorMax = {0.5f, 0.5f};
    hand->AnchoredPosition = from + (to - from) * t;
}

} // namespace tintrove
