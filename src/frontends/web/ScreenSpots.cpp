// A UI element's place from the layout walk that draws it; a cell's through
// the main camera.
#include "frontends/web/ScreenSpots.h"

#include "board/RingsGridManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"

namespace tintrove {

// Finds points on the screen by reading the scene, without changing it. FindUiSpot looks up a node
// and its canvas and asks the layout where the node lies; FindCellSpot checks a cell against the
// board's grid and projects its world position through the camera. Either gives nullopt when
// something it needs is missing.
std::optional<ScreenSpot> FindUiSpot(const Scene& scene, const std::string& path) {
    const SceneNode* node = scene.Find(path);
    // The part before the first slash names the canvas; with no slash, find gives npos and substr
    // keeps the whole path, so a canvas can itself be looked up.
    const SceneNode* canvasNode = scene.Find(path.substr(0, path.find('/')));
    const Canvas* canvas = canvasNode != nullptr ? canvasNode->GetComponent<Canvas>() : nullptr;
    if (node == nullptr || canvas == nullptr) {
        return std::nullopt;
    }
    const std::optional<UIPlacement> placed = FindPlacement(*canvas, *node);
    if (!placed) {
        return std::nullopt;
    }
    const Vec3 centre = placed->Point((placed->Min + placed->Max) * 0.5f);
    ScreenSpot spot{{centre.x, centre.y}, {}};
    // The node's own label wins over one found below it; with neither, Text stays empty and the
    // spot is still returned.
    if (const auto* label = node->GetComponent<TextLabel>()) {
        spot.Text = label->Text;
    } else if (const auto* child = node->GetComponentInChildren<TextLabel>()) {
        spot.Text = child->Text;
    }
    return spot;
}

std::optional<Vec2> FindCellSpot(const GameSceneRefs& refs, int32_t x, int32_t y) {
    const RefGOManager* hub = refs.Hub.Get();
    const RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    const Camera* camera = refs.MainCamera.Get();
    // The null checks must come first, as the later terms call through board. Cells count from 0,
    // so on a grid 6 wide x may be 0 to 5.
    if (board == nullptr || camera == nullptr || !board->HasBoard() || x < 0 || y < 0 ||
        x >= board->GetGridXSize() || y >= board->GetGridYSize()) {
        return std::nullopt;
    }
    const Vec3 screen = camera->WorldToScreenPoint(board->GetGridCellWorldPos(x, y));
    return Vec2{screen.x, screen.y};
}

} // namespace tintrove
