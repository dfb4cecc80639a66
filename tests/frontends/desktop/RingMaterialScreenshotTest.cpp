// A ring reads as glossy jelly, not flat plastic: across what the screenshot
// shows of it, its colour runs from a shade of the palette colour to crisp
// near-white highlights, while its body at large keeps the palette colour.
#include "RingSurfacePoints.h"
#include "ScreenshotTestSupport.h"
#include "board/RingsGridCellManager.h"
#include "content/GameLooks.h"
#include "hub/RefGOManager.h"
#include "platform/parts/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tintrove {
namespace {

using namespace screenshots;

float Luma(Rgba32 color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

class RingMaterialScreenshotTest : public ScreenshotTest {};

TEST_F(RingMaterialScreenshotTest, EachRingShowsCrispHighlightsAndKeepsItsColour) {
    // A board of yellow, blue, black and orange rings.
    const std::vector<std::string> actions = {"close-rules", "wait:0.5"};
    bool skipped = false;
    const std::optional<PixelImage> image = Shoot(72, actions, skipped);
    if (skipped) {
        GTEST_SKIP() << "no OpenGL ES here";
    }
    ASSERT_TRUE(image);
    SameGame game(72, actions);
    const Camera& camera = *game->GetRefs().MainCamera;
    const RingsGridManager& board = *game->GetBoard();
    int rings = 0;
    for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr || cell->RingMgrsInCell.empty()) {
                continue;
            }
            SCOPED_TRACE("ring at " + std::to_string(x) + "," + std::to_string(y));
            const RingManager& ring = *cell->RingMgrsInCell.back();
            const Rgba32 color = ring.GetNode()
                                     .GetComponent<MeshRenderer>()
                                     ->GetMaterial()
                                     .GetColor(ColorProperty)
                                     .ToRgba32();
            const float saturation =
                HueAndSaturation(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f).second;
            const float body = Luma(color);
            int points = 0;
            int highlights = 0;
            int ofItsHue = 0;
            std::vector<float> levels; // the lightness of the points of its hue
            for (const RingSurfacePoint& point : RingSurfacePoints(ring, camera, 0.15f)) {
                const std::optional<Rgba32> pixel = PixelAt(*image, point.Screen);
                if (!pixel) {
                    continue;
                }
                ++points;
                highlights += std::min({pixel->r, pixel->g, pixel->b}) > 225 ? 1 : 0;
                if (saturation > 0.35f && LooksLike(*pixel, color)) {
                    ++ofItsHue;
                    levels.push_back(Luma(*pixel));
                }
            }
            ASSERT_GE(points, 200);
            ++rings;
            // A flat or matte ring shows almost no pixel this near white.
            EXPECT_GE(highlights, points / 50) << "no highlight";
            if (saturation <= 0.35f) {
                continue; // black: only its gloss says anything
            }
            EXPECT_GE(ofItsHue, points * 7 / 10) << "the body strays from its colour";
            ASSERT_FALSE(levels.empty());
            std::sort(levels.begin(), levels.end());
            // The body at large is the palette colour; its shaded part is darker.
            EXPECT_NEAR(levels[levels.size() / 2], body, body * 0.1f)
                << "the body is off its colour";
            EXPECT_LT(levels[levels.size() / 20], body * 0.85f) << "no shade";
        }
    }
    EXPECT_GE(rings, 10);
}

} // namespace
} // namespace tintrove
