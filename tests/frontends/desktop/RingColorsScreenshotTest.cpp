// The colours as a player sees them keep the palette's promise: read off the
// screenshot's pixels where each ring shows itself, a ring in a stack looks
// like a single ring of its colour, and every two colours of a level stay as
// far apart for normal vision and the three dichromacies as the level's own
// colours must.
#include "RingSurfacePoints.h"
#include "ScreenshotTestSupport.h"
#include "board/RingsGridCellManager.h"
#include "core/Types.h"
#include "palette/ColorVision.h"
#include "palette/LevelColors.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintrove {
namespace {

using namespace screenshots;

struct DrawnRing {
    uint32_t Type = 0;
    bool Stacked = false;
    int32_t X = 0;
    int32_t Y = 0;
    Rgba32 Body; // the per-channel median of what shows of it
};

// What each ring on the board shows of its body: every point of its surface
// that faces the camera, kept only where no nearer ring covers that pixel.
std::vector<DrawnRing> DrawnRings(const PixelImage& image, HeadlessGame& game) {
    const Camera& camera = *game.GetRefs().MainCamera;
    const Vec3 eye = camera.GetNode().GetPosition();
    const RingsGridManager& board = *game.GetBoard();
    struct Seen {
        float Depth;
        size_t Ring;
    };
    std::unordered_map<int64_t, Seen> nearest;
    std::vector<DrawnRing> rings;
    std::vector<std::vector<std::pair<int64_t, Vec2>>> facing;
    for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            for (const Ref<RingManager>& handle : cell->RingMgrsInCell) {
                const RingManager& ring = *handle;
                const size_t index = rings.size();
                rings.push_back({ring.Type, cell->RingMgrsInCell.size() > 1, x, y, {}});
                facing.emplace_back();
                // Every point, facing or not, covers what lies behind it.
                for (const RingSurfacePoint& point : RingSurfacePoints(ring, camera, -1.0f)) {
                    const int64_t key = static_cast<int64_t>(std::floor(point.Screen.y)) * 100000 +
                                        static_cast<int64_t>(std::floor(point.Screen.x));
                    const float depth =
                        (ring.GetNode().TransformPoint(point.Local) - eye).Length();
                    auto [at, added] = nearest.try_emplace(key, Seen{depth, index});
                    if (!added && depth < at->second.Depth) {
                        at->second = {depth, index};
                    }
                    if (Vec3::Dot(ring.GetNode().TransformDirection(point.Normal).Normalized(),
                                  (eye - ring.GetNode().TransformPoint(point.Local))
                                      .Normalized()) > 0.5f) {
                        facing.back().emplace_back(key, point.Screen);
                    }
                }
            }
        }
    }
    for (size_t i = 0; i < rings.size(); ++i) {
        std::array<std::vector<uint8_t>, 3> channels;
        std::unordered_map<int64_t, bool> used;
        for (const auto& [key, screen] : facing[i]) {
            if (nearest.at(key).Ring != i || !used.emplace(key, true).second) {
                continue;
            }
            if (const std::optional<Rgba32> pixel = PixelAt(image, screen)) {
                channels[0].push_back(pixel->r);
                channels[1].push_back(pixel->g);
                channels[2].push_back(pixel->b);
            }
        }
        if (channels[0].size() < 40) {
            ADD_FAILURE() << "ring at " << rings[i].X << "," << rings[i].Y << " shows only "
                          << channels[0].size() << " pixels";
            continue;
        }
        std::array<uint8_t, 3> median{};
        for (int c = 0; c < 3; ++c) {
            std::nth_element(channels[c].begin(), channels[c].begin() + channels[c].size() / 2,
                             channels[c].end());
            median[c] = channels[c][channels[c].size() / 2];
        }
        rings[i].Body = {median[0], median[1], median[2], 255};
    }
    return rings;
}

std::string Describe(const DrawnRing& ring) {
    return "ring of " + std::to_string(ring.Type) + " at " + std::to_string(ring.X) + "," +
           std::to_string(ring.Y) + (ring.Stacked ? " (stacked)" : "") + " drawn (" +
           std::to_string(ring.Body.r) + "," + std::to_string(ring.Body.g) + "," +
           std::to_string(ring.Body.b) + ")";
}

class RingColorsScreenshotTest : public ScreenshotTest {};

TEST_F(RingColorsScreenshotTest, TheLevelsWithTheMostColoursKeepThemApartAsDrawn) {
    struct Case {
        int32_t Level;
        std::vector<std::string> Actions;
    };
    // At rest as each level opens, and part way through with stacks built.
    const std::vector<Case> cases = {
        {66, {"close-rules", "wait:0.5"}},
        {66, {"close-rules", "3,2:D", "3,3:L", "2,2:L", "0,2:D"}},
        {72, {"close-rules", "wait:0.5"}},
        {72, {"close-rules", "2,3:R", "3,3:D", "3,4:L", "2,4:L", "2,2:L"}},
        {75, {"close-rules", "3,3:L", "1,0:R", "2,0:D", "0,3:R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + " after " +
                     std::to_string(c.Actions.size()) + " actions");
        bool skipped = false;
        const std::optional<PixelImage> image = Shoot(c.Level, c.Actions, skipped);
        if (skipped) {
            GTEST_SKIP() << "no OpenGL ES here";
        }
        ASSERT_TRUE(image);
        SameGame game(c.Level, c.Actions);
        const std::vector<DrawnRing> rings = DrawnRings(*image, *game);
        ASSERT_GE(rings.size(), 6u);
        // A stack keeps its colour: each ring of a colour looks like that
        // colour's single ring, or, with none on the board, like its colour.
        std::map<uint32_t, Rgba32> single;
        for (const DrawnRing& ring : rings) {
            if (!ring.Stacked) {
                single.try_emplace(ring.Type, ring.Body);
            }
        }
        for (const DrawnRing& ring : rings) {
            const auto found = single.find(ring.Type);
            const Rgba32 reference = found != single.end()
                                         ? found->second
                                         : Types::ConvertUIntToColor32(ring.Type);
            EXPECT_LT(ColorDifference(ring.Body, reference, Vision::Normal), 8.0)
                << Describe(ring) << " against (" << int{reference.r} << "," << int{reference.g}
                << "," << int{reference.b} << ")";
        }
        // Every two colours as drawn, for every kind of vision.
        for (const Vision vision : AllVisions) {
            for (size_t i = 0; i < rings.size(); ++i) {
                for (size_t j = i + 1; j < rings.size(); ++j) {
                    if (rings[i].Type == rings[j].Type) {
                        continue;
                    }
                    EXPECT_GE(ColorDifference(rings[i].Body, rings[j].Body, vision),
                              MinColorDifference(vision))
                        << VisionName(vision) << ": " << Describe(rings[i]) << " and "
                        << Describe(rings[j]);
                }
            }
        }
    }
}

} // namespace
} // namespace tintrove
