// With Symbols turned on in the settings screen, as a player turns them on,
// every ring's top shows its colour's symbol where the game's own geometry
// puts it: points of the ring that the symbol covers show its ink, points
// around it the ring's colour, and the marks match the ring's own symbol
// better than any other colour's. The points come from the ring's mesh, bent
// by its soft body and projected by the main camera of the same game played
// beside the screenshot.
#include "RingSurfacePoints.h"
#include "ScreenshotTestSupport.h"
#include "board/RingsGridCellManager.h"
#include "content/GameLooks.h"
#include "content/SymbolSheet.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/parts/MeshRenderer.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tintrove {
namespace {

using namespace screenshots;

const std::vector<std::string> SymbolsOn = {"tap:MainCanvas/InGameHUD/SettingsButton",
                                            "tap:MainCanvas/Settings/Card/SymbolsToggle",
                                            "tap:MainCanvas/Settings/Card/Close"};

// A point of a ring's top face: where it shows on the screen, and how far
// inside each shape of the sheet it lies there (the sheet's alpha).
struct FacePoint {
    Vec2 Screen;
    std::vector<float> Field; // per shape
};

float SheetAlpha(const PixelImage& sheet, int32_t cell, Vec2 q) {
    const int32_t column = cell % SymbolSheetColumns;
    const int32_t row = cell / SymbolSheetColumns;
    const auto x = static_cast<int32_t>((static_cast<float>(column) + q.x) * SymbolCellPixels);
    const auto y = static_cast<int32_t>((static_cast<float>(row) + 1.0f - q.y) * SymbolCellPixels);
    return sheet.GetPixel(std::clamp(x, 0, sheet.Width - 1), std::clamp(y, 0, sheet.Height - 1)).a /
           255.0f;
}

// Where on the symbol's cell a point of the mesh's top face lies, for the
// copy of the symbol nearest it (as the renderer places them), or none when
// it lies outside every copy.
std::optional<Vec2> SymbolPlaceOf(Vec3 local, const Shading::SymbolPlace& place) {
    const Vec2 p{local.x, local.z};
    const float turn = 2.0f * std::numbers::pi_v<float> / static_cast<float>(place.Copies);
    const float first = place.FirstAngle * std::numbers::pi_v<float> / 180.0f;
    const float k = std::floor((std::atan2(p.x, -p.y) - first) / turn + 0.5f);
    const float angle = first + k * turn;
    const Vec2 centre{place.Radius * std::sin(angle), -place.Radius * std::cos(angle)};
    const Vec2 q = (p - centre) / place.Size + Vec2{0.5f, 0.5f};
    if (q.x < 0.0f || q.x > 1.0f || q.y < 0.0f || q.y > 1.0f) {
        return std::nullopt;
    }
    return q;
}

// Points across the top faces of a ring at rest (turned neither over nor
// round), with the sheet's field of every shape there.
std::vector<FacePoint> TopFacePoints(const RingManager& ring, const Camera& camera) {
    const PixelImage& sheet = *SymbolSheet().Image;
    const Shading::SymbolPlace& place = GameShadings().Jelly->Symbols;
    std::vector<FacePoint> points;
    for (const RingSurfacePoint& surface : RingSurfacePoints(ring, camera, 0.5f)) {
        const std::optional<Vec2> q = SymbolPlaceOf(surface.Local, place);
        // Well up on the top face, where the symbol is drawn whole.
        if (surface.Normal.y < 0.5f || !q) {
            continue;
        }
        FacePoint& point = points.emplace_back();
        point.Screen = surface.Screen;
        for (int32_t cell = 0; cell < SymbolShapeCount; ++cell) {
            point.Field.push_back(SheetAlpha(sheet, cell, *q));
        }
    }
    return points;
}

float Distance(Rgba32 pixel, ColorRGBA color) {
    return std::hypot(pixel.r - color.r * 255.0f, pixel.g - color.g * 255.0f,
                      pixel.b - color.b * 255.0f);
}

// A ring's top-face points that the screenshot shows uncovered by the UI, each
// marked when its pixel is nearer the symbol's ink than the ring's colour.
struct RingMarks {
    int32_t Shape = -1; // the ring's own symbol
    std::vector<std::pair<FacePoint, bool>> Points;

    // How the marks agree with a shape: the share of the points well inside
    // it that are inked and of those well outside it that are bare (the line
    // round it and its edge left out), and how far the inked points and the
    // shape cover the same points (shared over either).
    struct Agreement {
        int Inside = 0;
        int Outside = 0;
        float Inked = 0.0f;
        float Bare = 0.0f;
        float Overlap = 0.0f;
    };
    Agreement With(int32_t shape) const {
        Agreement result;
        int inked = 0;
        int bare = 0;
        int both = 0;
        int either = 0;
        for (const auto& [point, marked] : Points) {
            const float field = point.Field[static_cast<size_t>(shape)];
            if (field > 0.62f) {
                ++result.Inside;
                inked += marked ? 1 : 0;
            } else if (field < 0.18f) {
                ++result.Outside;
                bare += marked ? 0 : 1;
            }
            both += marked && field > 0.5f ? 1 : 0;
            either += marked || field > 0.5f ? 1 : 0;
        }
        result.Inked = static_cast<float>(inked) / static_cast<float>(std::max(result.Inside, 1));
        result.Bare = static_cast<float>(bare) / static_cast<float>(std::max(result.Outside, 1));
        result.Overlap = static_cast<float>(both) / static_cast<float>(std::max(either, 1));
        return result;
    }
};

// Every top ring of the level as the screenshot shows it.
std::vector<RingMarks> MarksOfEveryRing(const PixelImage& image, int32_t level,
                                        const std::vector<std::string>& actions) {
    SameGame game(level, actions);
    const Camera& camera = *game->GetRefs().MainCamera;
    const ColorSymbols& symbols = *camera.GetNode().GetComponent<ColorSymbols>();
    RectFinder finder;
    LayOutCanvas(*game->GetRefs().Hub->MainCanvas, finder);
    const RingsGridManager& board = *game->GetBoard();
    std::vector<RingMarks> rings;
    for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr || cell->RingMgrsInCell.empty()) {
                continue;
            }
            const RingManager& ring = *cell->RingMgrsInCell.back();
            const ColorRGBA color =
                ring.GetNode().GetComponent<MeshRenderer>()->GetMaterial().GetColor(ColorProperty);
            // The symbol is looked for whether or not it is shown.
            const ColorSymbols::Match match = symbols.Find(color);
            if (match.Symbol == nullptr) {
                ADD_FAILURE() << "no symbol for the ring at " << x << "," << y;
                continue;
            }
            RingMarks& marks = rings.emplace_back();
            marks.Shape = match.Symbol->Cell;
            for (FacePoint& point : TopFacePoints(ring, camera)) {
                const std::optional<Rgba32> pixel = PixelAt(image, point.Screen);
                if (pixel && !Covered(finder, point.Screen)) {
                    const bool inked =
                        Distance(*pixel, match.Symbol->Ink) < Distance(*pixel, color);
                    marks.Points.emplace_back(std::move(point), inked);
                }
            }
        }
    }
    return rings;
}

class SymbolsScreenshotTest : public ScreenshotTest {};

TEST_F(SymbolsScreenshotTest, EachRingShowsItsColoursSymbolWhenTheSettingIsOn) {
    // The first level's two rings, with the settings screen's toggle; then a
    // board of four colours past its rules popup; then the first level with
    // the setting left off.
    struct Case {
        int32_t Level;
        std::vector<std::string> Actions;
        bool Shown;
    };
    std::vector<std::string> busy = {"close-rules", "wait:0.5"};
    busy.insert(busy.end(), SymbolsOn.begin(), SymbolsOn.end());
    const Case cases[] = {{1, SymbolsOn, true}, {72, busy, true}, {1, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + (c.Shown ? "" : ", symbols off"));
        bool skipped = false;
        const std::optional<PixelImage> image = Shoot(c.Level, c.Actions, skipped);
        if (skipped) {
            GTEST_SKIP() << "no OpenGL ES here";
        }
        ASSERT_TRUE(image);
        const std::vector<RingMarks> rings = MarksOfEveryRing(*image, c.Level, c.Actions);
        ASSERT_FALSE(rings.empty());
        for (size_t i = 0; i < rings.size(); ++i) {
            SCOPED_TRACE("ring " + std::to_string(i));
            const RingMarks::Agreement own = rings[i].With(rings[i].Shape);
            ASSERT_GE(own.Inside, 20) << "too few points on the symbol";
            ASSERT_GE(own.Outside, 20) << "too few points around it";
            if (!c.Shown) {
                // Only the gloss, which is as white as some inks.
                EXPECT_LT(own.Inked, 0.3f) << "a symbol shows with the setting off";
                continue;
            }
            EXPECT_GE(own.Inked, 0.85f) << "the symbol's ink is missing";
            EXPECT_GE(own.Bare, 0.85f) << "ink where the symbol is not";
            // Its marks read as its own shape and as no other.
            for (int32_t shape = 0; shape < SymbolShapeCount; ++shape) {
                if (shape != rings[i].Shape) {
                    EXPECT_LT(rings[i].With(shape).Overlap, own.Overlap - 0.05f)
                        << "the marks read as shape " << shape << " as well";
                }
            }
        }
    }
}

} // namespace
} // namespace tintrove
