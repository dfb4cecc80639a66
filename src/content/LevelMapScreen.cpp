// Builds the level map's title, its count of cleared levels, its tiles and its
// page buttons on the canvas.
#include "content/LevelMapScreen.h"

#include "content/GameScene.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "core/Constants.h"
#include "flow/LevelMapUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"

#include <string>

namespace tintrove {

namespace {

// A portrait page holds 4 * 5 = 20 tiles. The landscape grid of 7 * 3 has 21 cells, so the same
// tiles fit and the last cell stays empty; after a change to either pair, the landscape cells must
// still hold every tile.
constexpr int Columns = 4;
constexpr int Rows = 5;
// A landscape screen sets a page out in three rows of seven.
constexpr int LandscapeColumns = 7;
constexpr int LandscapeRows = 3;
constexpr Vec2 TileSize{200.0f, 230.0f};
constexpr Vec2 TileGap{30.0f, 20.0f};
// Under the title and the count of cleared levels, the grid, and right under
// it the page buttons, which still clear the bottom of the shortest phone
// screens (16:9).
constexpr float GridCentreY = -330.0f - Rows * (TileSize.y + TileGap.y) * 0.5f;
// Five rows take 5 * (230 + 20) = 1250, which puts the grid's centre at -330 - 625 = -955 and its
// lower edge at -1580. Another 110 down gives -1690, shared by the page buttons and the page
// number.
constexpr float PagesY = -330.0f - Rows * (TileSize.y + TileGap.y) - 110.0f;
constexpr float StarSize = 44.0f;

// Builds the tile for slot `index` of the page, counted from 0 along the rows from the top left,
// and returns the handles through which the manager fills it.
LevelMapUIManager::Tile BuildTile(SceneNode& grid, int index, LevelMapUIManager& map) {
    const int column = index % Columns;
    const int row = index / Columns;
    // Offsets run from the grid's middle. Index 0 lands at (0 - 1.5) * 230 = -345 and (2 - 0) *
    // 250 = 500; index 19, column 3 of row 4, at 345 and -500. Dividing by 2.0f keeps the half
    // that integer division would drop.
    const Vec2 position{(static_cast<float>(column) - (Columns - 1) / 2.0f) *
                            (TileSize.x + TileGap.x),
                        ((Rows - 1) / 2.0f - static_cast<float>(row)) * (TileSize.y + TileGap.y)};
    Button& button = ScreenParts::PlainButton(grid, "Tile" + std::to_string(index), {0.5f, 0.5f},
                                              position, TileSize, "");
    SceneNode& node = button.GetNode();
    // The same index is split again by seven. Tile 7 ends the second row in portrait but opens the
    // second row here, at x = -3 * 230 = -690 and y = 0.
    const int wideColumn = index % LandscapeColumns;
    const int wideRow = index / LandscapeColumns;
    ScreenParts::Landscape(
        node, {0.5f, 0.5f},
        {(static_cast<float>(wideColumn) - (LandscapeColumns - 1) / 2.0f) *
             (TileSize.x + TileGap.x),
         ((LandscapeRows - 1) / 2.0f - static_cast<float>(wideRow)) * (TileSize.y + TileGap.y)},
        TileSize);
    node.GetComponent<UIImage>()->Image = GameSprite(SpriteNames::Panel);
    LevelMapUIManager::Tile tile;
    tile.Btn = &button;
    tile.Face = node.GetComponent<UIImage>();
    // The picture of a cleared level fills the tile above its number.
    UIImage& picture = ScreenParts::Image(node, "Picture", {0.5f, 0.5f}, {0.0f, 30.0f},
                                          {TileSize.x - 40.0f, 120.0f}, "");
    picture.PreserveAspect = true;
    // The picture lies over the button, so it must not catch the press meant for the tile.
    picture.RaycastTarget = false;
    picture.GetNode().SetActive(false);
    tile.Picture = &picture;
    // The manager sets the number's size and height: large alone, small under a picture.
    tile.NumberText = &ScreenParts::Label(node, "Number", {0.5f, 0.5f}, {0.0f, 20.0f}, "", 80.0f);
    tile.ResultText = &ScreenParts::Label(node, "Result", {0.5f, 0.5f}, {0.0f, -92.0f}, "", 30.0f);
    for (TextLabel* label : {tile.NumberText.Get(), tile.ResultText.Get()}) {
        label->GetNode().GetComponent<UIRect>()->SizeDelta.x = TileSize.x;
    }
    // k - 1 centres the row: x is -44, 0 and 44, one star's width apart.
    for (int k = 0; k < 3; ++k) {
        tile.StarImages[static_cast<size_t>(k)] =
            &ScreenParts::Image(node, "Star" + std::to_string(k), {0.5f, 0.5f},
                                {static_cast<float>(k - 1) * StarSize, -20.0f},
                                {StarSize, StarSize}, SpriteNames::Star);
    }
    Ref<LevelMapUIManager> mapRef = &map;
    // The press reports the slot on the page, 0 to 19, not a level number. `index` is captured by
    // value because the handler outlives this call.
    button.AddOnClick([mapRef, index] {
        if (LevelMapUIManager* target = mapRef.Get()) {
            target->OnTileButtonPressed(static_cast<size_t>(index));
        }
    });
    return tile;
}

} // namespace

// The way back holds `graph` by reference, so the graph must outlive the screen's buttons.
SceneNode& BuildLevelMapScreen(SceneNode& canvas, RefGOManager& hub, UIFlowGraph& graph) {
    // The screen's own backdrop keeps the board and its picture out of sight.
    SceneNode& screen = ScreenParts::PageScreen(
        canvas, "LevelMap", "Levels", [&graph] { graph.GoTo(FlowNodes::MainMenu); }, -75.0f);
    LevelMapUIManager& map = screen.AddComponent<LevelMapUIManager>();
    map.RGOM = &hub;

    SceneNode& grid =
        ScreenParts::Panel(screen, "Grid", {0.5f, 1.0f}, {0.0f, GridCentreY},
                           {Columns * (TileSize.x + TileGap.x), Rows * (TileSize.y + TileGap.y)});
    ScreenParts::Landscape(
        grid, {0.5f, 0.5f}, {0.0f, -10.0f},
        {LandscapeColumns * (TileSize.x + TileGap.x), LandscapeRows * (TileSize.y + TileGap.y)});
    // Tiles are added in index order, so a tile's place in `Tiles` equals the number its button
    // reports.
    for (int i = 0; i < Columns * Rows; ++i) {
        map.Tiles.push_back(BuildTile(grid, i, map));
    }

    Ref<LevelMapUIManager> mapRef = &map;
    Button& prev = ScreenParts::PlainButton(screen, "PrevPage", {0.5f, 1.0f}, {-320.0f, PagesY},
                                            {200.0f, 140.0f}, "<");
    ScreenParts::Landscape(prev.GetNode(), {0.5f, 0.0f}, {-320.0f, 80.0f}, {200.0f, 140.0f});
    prev.AddOnClick([mapRef] {
        if (LevelMapUIManager* target = mapRef.Get()) {
            target->OnPrevPageButtonPressed();
        }
    });
    Button& next = ScreenParts::PlainButton(screen, "NextPage", {0.5f, 1.0f}, {320.0f, PagesY},
                                            {200.0f, 140.0f}, ">");
    ScreenParts::Landscape(next.GetNode(), {0.5f, 0.0f}, {320.0f, 80.0f}, {200.0f, 140.0f});
    next.AddOnClick([mapRef] {
        if (LevelMapUIManager* target = mapRef.Get()) {
            target->OnNextPageButtonPressed();
        }
    });
    map.PrevPageBtn = &prev;
    map.NextPageBtn = &next;
    // How far the player has come: a count and a bar, under the title (to its
    // right on a landscape screen).
    TextLabel& progress =
        ScreenParts::Label(screen, "Progress", {0.5f, 1.0f}, {0.0f, -212.0f}, "", 44.0f);
    progress.GetNode().GetComponent<UIRect>()->SizeDelta.x = 600.0f;
    ScreenParts::Landscape(progress.GetNode(), {1.0f, 1.0f}, {-290.0f, -55.0f}, {480.0f, 62.0f});
    map.ProgressText = &progress;
    SceneNode& bar =
        ScreenParts::Panel(screen, "ProgressBar", {0.5f, 1.0f}, {0.0f, -258.0f}, {560.0f, 22.0f});
    ScreenParts::Landscape(bar, {1.0f, 1.0f}, {-290.0f, -105.0f}, {420.0f, 22.0f});
    UIImage& track = bar.AddComponent<UIImage>();
    track.Image = GameSprite(SpriteNames::BarFill);
    track.Color = {0.86f, 0.84f, 0.88f, 1.0f};
    UIImage& fill = ScreenParts::Image(bar, "Fill", {0.0f, 0.0f}, {}, {}, SpriteNames::BarFill,
                                       {0.42f, 0.74f, 0.52f, 1.0f});
    // Stretched over the track, the fill follows the bar in both layouts, 560 or 420 wide, so it
    // is created without a size of its own.
    fill.GetNode().GetComponent<UIRect>()->Stretch();
    fill.Fill = UIImage::FillKind::Horizontal;
    fill.FillAmount = 0.0f;
    map.ProgressFill = &fill;

    map.PageText = &ScreenParts::Label(screen, "Page", {0.5f, 1.0f}, {0.0f, PagesY}, "", 64.0f);
    // At 360 wide the label reaches 180 to either side, while the buttons' inner edges lie at 320
    // - 100 = 220, which leaves 40 between them.
    map.PageText->GetNode().GetComponent<UIRect>()->SizeDelta.x = 360.0f;
    ScreenParts::Landscape(map.PageText->GetNode(), {0.5f, 0.0f}, {0.0f, 80.0f}, {360.0f, 90.0f});
    return screen;
}

} // namespace tintrove
