/*
 * Points a hand at the first legal swipe of the board, worked out afresh on each update, so the
 * hint keeps no state of its own. FindFirstMove gives both ends of the move in world space;
 * OnUpdate turns them into canvas points, makes them relative to its own node's centre and places
 * the hand between them by the scene clock. While a reference, the camera or a legal move is
 * missing, the hand is hidden.
 */
#include "board/FirstMoveHint.h"

#include "board/RingsGridManager.h"
#include "core/UtilsEasing.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

#include <array>
#include <cmath>

namespace tintrove {

std::optional<FirstMoveHint::Move> FirstMoveHint::FindFirstMove() const {
    const RingsGridManager* board = RGOM ? RGOM->RingsGridMgr.Get() : nullptr;
    if (board == nullptr || !board->HasBoard()) {
        return std::nullopt;
    }
    // The order settles ties: a ring with several legal neighbours is shown moving to x + 1 first,
    // and to y - 1 only when nothing else is accepted.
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

void FirstMoveHint::OnUpdate() {
    UIRect* hand = HandRect.Get();
    const Canvas* canvas = RGOM ? RGOM->MainCanvas.Get() : nullptr;
    const Camera* camera = Camera::FindMain(GetScene());
    const std::optional<Vec2> centre = UILayout::GetCanvasPoint(GetNode());
    const std::optional<Move> move = FindFirstMove();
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
    // With 0.5 s of rest and 0.9 s of sweep, clock time 3.25 gives phase 0.45, still resting; 3.75
    // gives 0.95, half way through the sweep.
    const auto phase = static_cast<float>(std::fmod(GetScene().GetClock().GetTime(), cycle));
    const float t = phase < RestSeconds
                        ? 0.0f
                        : UtilsEasing::EaseInOutCubic((phase - RestSeconds) / SweepSeconds);
    // Centred anchors make the position an offset from the centre, which is why the centre was
    // subtracted from both ends.
    hand->AnchorMin = {0.5f, 0.5f};
    hand->AnchorMax = {0.5f, 0.5f};
    hand->AnchoredPosition = from + (to - from) * t;
}

} // namespace tintrove
