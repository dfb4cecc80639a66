// Where everything of the game's screens stands on the screen: every UI
// element of the main canvas with its path, its rectangle in pixels (origin at
// the top left), whether it shows and whether it takes presses, and each cell
// of the board as the camera projects it. Read from the UI model and the
// camera with no drawing, so tests check layouts headless and the screenshot
// mode writes the same as JSON (`--ui-json`).
#pragma once

#include "content/GameScene.h"

#include <ostream>
#include <string>
#include <vector>

namespace tintrove {

struct PixelRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    // Touching edges (a pixel's worth) do not count.
    bool Overlaps(const PixelRect& other) const;
    bool Inside(const PixelRect& other) const;
};

struct UiElementPlace {
    // "MainCanvas/InGameHUD/ResetPanel/Undo"
    std::string Path;
    PixelRect Rect;
    // Active and not faded out.
    bool Shown = false;
    // Shown and painting something of its own: an image, a text or a control.
    bool Draws = false;
    // A shown button or slider that a press would reach.
    bool Presses = false;
};

struct CellPlace {
    int32_t X = 0;
    int32_t Y = 0;
    PixelRect Rect;
};

struct ScreenLayoutReport {
    int32_t Width = 0;
    int32_t Height = 0;
    PixelRect SafeArea;
    std::vector<UiElementPlace> Elements;
    // Empty while no board is loaded.
    std::vector<CellPlace> Cells;

    const UiElementPlace* Find(const std::string& path) const;
};

ScreenLayoutReport ReportScreenLayout(const Scene& scene, const GameSceneRefs& refs);

// {"size":[W,H],"safeArea":[x,y,w,h],"elements":[{"path":…,"rect":[x,y,w,h],
// "shown":…,"draws":…,"presses":…},…],"cells":[{"x":…,"y":…,"rect":[x,y,w,h]},…]}
void WriteScreenLayoutJson(std::ostream& out, const ScreenLayoutReport& report);

} // namespace tintrove
