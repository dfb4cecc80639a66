// What the player sees at the end of a level and around the board, drawn by the
// screenshot command: the picture shows through its mask exactly where the
// mask is opaque while the rings smash (none of it before the first stamp,
// part between stamps, all once the mask is dropped), every destination's
// count is readable on the largest board, and the menu shows only its own
// parts. Levels are chosen by what they hold, and colours read from the data.
#include "ScreenshotTestSupport.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/parts/Environment.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"
#include "rings/RingManager.h"
#include "solver/Solver.h"

#include <set>

namespace tintrove {
namespace {

using namespace screenshots;

constexpr float FrameSeconds = 1.0f / 60.0f;

struct ShippedLevel {
    int32_t Number = 0; // in the play order, as --level takes it
    LevelMetadata Level;
    std::vector<std::string> Moves; // a shortest win
};

int64_t CellCount(const LevelMetadata& level) {
    return int64_t{level.GridXSize} * level.GridYSize;
}

size_t EndColourCount(const LevelMetadata& level) {
    std::set<uint32_t> colours;
    for (const auto& column : level.EndGridData) {
        for (const uint32_t colour : column) {
            if (colour != 0) {
                colours.insert(colour);
            }
        }
    }
    return colours.size();
}

// The shipped levels in play order.
std::vector<ShippedLevel> PlayOrder() {
    SameGame game(1, {});
    std::vector<ShippedLevel> levels;
    const std::vector<LevelFiles>& files = game->GetRefs().Hub->LevelsMgr->LevelMetas;
    for (size_t i = 0; i < files.size(); ++i) {
        LevelParseResult parsed = LevelsManager::LoadMetadata(files[i].LevelText.Text);
        if (parsed.IsOk()) {
            levels.push_back({static_cast<int32_t>(i) + 1, parsed.GetMetadata(), {}});
        }
    }
    return levels;
}

// Two levels to watch the end of: the largest board, and of the others the
// one whose picture has the most colours.
std::vector<ShippedLevel> LevelsToWatch() {
    std::vector<ShippedLevel> levels = PlayOrder();
    std::vector<ShippedLevel> chosen;
    const auto largest =
        std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
            return CellCount(a.Level) < CellCount(b.Level);
        });
    if (largest == levels.end()) {
        return chosen;
    }
    chosen.push_back(*largest);
    levels.erase(largest);
    const auto colourful =
        std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
            return EndColourCount(a.Level) < EndColourCount(b.Level);
        });
    if (colourful != levels.end()) {
        chosen.push_back(*colourful);
    }
    for (ShippedLevel& level : chosen) {
        std::string error;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level.Level, error);
        EXPECT_TRUE(model) << error;
        if (!model) {
            continue;
        }
        const SolveResult result = SolveLevel(*model);
        EXPECT_EQ(result.Verdict, SolveVerdict::Solvable) << result.Reason;
        for (const ModelMove& move : result.Solution) {
            level.Moves.push_back(MoveText(move));
        }
    }
    return chosen;
}

enum class Moment { BeforeTheFirstStamp, BetweenStamps, MaskDropped };

const char* Name(Moment moment) {
    switch (moment) {
    case Moment::BeforeTheFirstStamp:
        return "before the first stamp";
    case Moment::BetweenStamps:
        return "between stamps";
    case Moment::MaskDropped:
        return "after the mask is dropped";
    }
    return "";
}

// Seconds after the winning move at which each moment is seen, found by
// playing the level's end frame by frame as the command plays it.
std::map<Moment, float> FindMoments(const ShippedLevel& level) {
    std::vector<std::string> actions = level.Moves;
    actions.emplace_back("wait:0");
    SameGame game(level.Number, actions);
    const TargetImageManager& picture = *game->GetRefs().Hub->TargetImageMgr;
    const AllDestinationsManager& destinations = *game->GetRefs().Hub->AllDestinationsMgr;
    const auto maskPixels = static_cast<double>(picture.PixelWidth) * picture.PixelHeight;
    std::map<Moment, float> moments{{Moment::BeforeTheFirstStamp, 0.4f}};
    for (int frame = 1; frame < 60 * 8; ++frame) {
        game->GetDriver().RunFrames(1);
        const float seconds = static_cast<float>(frame) * FrameSeconds;
        const double share = static_cast<double>(picture.CountOpaqueMaskPixels()) / maskPixels;
        // Some stamps down, rings still on their way: part shows, part not.
        if (!moments.contains(Moment::BetweenStamps) && share > 0.06 &&
            destinations.TotalRingCount > 0 && !picture.PerformFinalStamp) {
            moments[Moment::BetweenStamps] = seconds;
        }
        if (!picture.TargetMask->Image) {
            // The last paint has dried off the picture by then.
            moments[Moment::MaskDropped] = seconds + 0.4f;
            break;
        }
    }
    return moments;
}

std::string WaitFor(float seconds) {
    return "wait:" + std::to_string(seconds);
}

class RevealScreenshotTest : public ScreenshotTest {};

TEST_F(RevealScreenshotTest, ThePictureShowsExactlyWhereTheMaskIsOpaque) {
    const std::vector<ShippedLevel> levels = LevelsToWatch();
    ASSERT_EQ(levels.size(), 2u);
    for (const ShippedLevel& level : levels) {
        const std::map<Moment, float> moments = FindMoments(level);
        ASSERT_EQ(moments.size(), 3u) << "level " << level.Number << " skips a moment";
        for (const auto& [moment, seconds] : moments) {
            SCOPED_TRACE("level " + std::to_string(level.Number) + ", " + Name(moment));
            std::vector<std::string> actions = level.Moves;
            actions.push_back(WaitFor(seconds));
            bool skipped = false;
            const std::optional<PixelImage> shot = Shoot(level.Number, actions, skipped);
            if (skipped) {
                GTEST_SKIP() << "no OpenGL ES here";
            }
            ASSERT_TRUE(shot);
            SameGame game(level.Number, actions);
            const RefGOManager& hub = *game->GetRefs().Hub;
            const TargetImageManager& picture = *hub.TargetImageMgr;
            const bool maskDropped = !picture.TargetMask->Image;
            ASSERT_EQ(moment == Moment::MaskDropped, maskDropped);
            const SceneNode& imageNode = picture.TargetImage->GetNode();
            const std::shared_ptr<const PixelImage>& pixels = picture.TargetImage->Image.Image;
            ASSERT_NE(pixels, nullptr) << "the picture was not read";
            const Camera& camera = *game->GetRefs().MainCamera;
            const UIPlacement placement = PlaceWorldElement(imageNode);
            const Vec2 size = placement.GetSize();
            RectFinder finder;
            LayOutCanvas(*hub.MainCanvas, finder);
            std::vector<Vec2> rings;
            for (size_t i = 0; i < game->GetScene().GetRootCount(); ++i) {
                for (const RingManager* ring :
                     game->GetScene().GetRoot(i).GetComponentsInChildren<RingManager>()) {
                    const Vec3 at = camera.WorldToScreenPoint(ring->GetNode().GetPosition());
                    rings.emplace_back(at.x, at.y);
                }
            }
            // Whether any of the mask within a cell of (px, py) is opaque:
            // paint lands around a splash, in the picture's own colours.
            const auto nearSplash = [&picture](int32_t px, int32_t py) {
                for (int32_t dy = -100; dy <= 100; dy += 10) {
                    for (int32_t dx = -100; dx <= 100; dx += 10) {
                        if (picture.GetMaskPixel(px + dx, py + dy).a >= 0.5f) {
                            return true;
                        }
                    }
                }
                return false;
            };

            const auto inFeather = [&picture](int32_t px, int32_t py) {
                constexpr int32_t Reach = 10; // the mask's feather, in its pixels
                for (int32_t dy = -Reach; dy <= Reach; dy += Reach) {
                    for (int32_t dx = -Reach; dx <= Reach; dx += Reach) {
                        if (picture.GetMaskPixel(px + dx, py + dy).a < 0.5f) {
                            return true;
                        }
                    }
                }
                return false;
            };

            // The paint is in the rings' colours, which the level's end layout holds.
            std::vector<Rgba32> paints;
            for (const auto& column : level.Level.EndGridData) {
                for (const uint32_t colour : column) {
                    if (colour != 0) {
                        paints.push_back(Types::ConvertUIntToColor32(colour));
                    }
                }
            }
            int opaque = 0;
            int opaqueShown = 0;
            int clear = 0;
            int clearShown = 0;
            // Dense enough that, with the feather left out, enough remains to judge.
            constexpr int Steps = 60;
            for (int i = 0; i < Steps; ++i) {
                for (int j = 0; j < Steps; ++j) {
                    const float u = (static_cast<float>(i) + 0.5f) / Steps;
                    const float v = (static_cast<float>(j) + 0.5f) / Steps; // from the top row
                    const Rgba32 texel = pixels->GetPixel(
                        static_cast<int32_t>(u * static_cast<float>(pixels->Width)),
                        static_cast<int32_t>(v * static_cast<float>(pixels->Height)));
                    // The picture's own colours: opaque and saturated, unlike
                    // the tiles and the table.
                    if (texel.a < 250 ||
                        HueAndSaturation(texel.r / 255.0f, texel.g / 255.0f, texel.b / 255.0f)
                                .second < 0.35f) {
                        continue;
                    }
                    const Vec3 world = placement.Point(
                        {placement.Min.x + u * size.x, placement.Max.y - v * size.y});
                    const Vec3 screen = camera.WorldToScreenPoint(world);
                    const Vec2 at{screen.x, screen.y};
                    const std::optional<Rgba32> pixel = PixelAt(*shot, at);
                    // What stands over the picture hides it: the screen's UI and
                    // the rings on their way; before the camera turns to it, a
                    // board's blocked side may lie off the screen.
                    const bool hidden = !pixel || Covered(finder, at) ||
                                        std::any_of(rings.begin(), rings.end(), [at](Vec2 ring) {
                                            return (ring - at).Length() < 45.0f;
                                        });
                    if (hidden) {
                        continue;
                    }
                    const auto px =
                        static_cast<int32_t>(u * static_cast<float>(picture.PixelWidth));
                    const auto py =
                        static_cast<int32_t>((1.0f - v) * static_cast<float>(picture.PixelHeight));
                    const bool shows = Resembles(*pixel, texel);
                    if (maskDropped || picture.GetMaskPixel(px, py).a >= 0.5f) {
                        // The mask's edge is feathered: within the feather
                        // the picture fades into the table, so only what lies
                        // deeper inside must show whole.
                        if (!maskDropped && inFeather(px, py)) {
                            continue;
                        }
                        // Paint still lying on the picture hides it there.
                        const bool underPaint =
                            !shows && std::any_of(paints.begin(), paints.end(), [&](Rgba32 paint) {
                                return Resembles(*pixel, paint);
                            });
                        if (underPaint) {
                            continue;
                        }
                        ++opaque;
                        opaqueShown += shows ? 1 : 0;
                    } else if (!nearSplash(px, py)) {
                        ++clear;
                        clearShown += shows ? 1 : 0;
                    }
                }
            }
            ASSERT_GE(opaque + clear, 30) << "too little of the picture to judge";
            switch (moment) {
            case Moment::BeforeTheFirstStamp:
                EXPECT_EQ(opaque, 0);
                break;
            case Moment::BetweenStamps:
                EXPECT_GT(opaque, 5);
                EXPECT_GT(clear, 5);
                break;
            case Moment::MaskDropped:
                EXPECT_EQ(clear, 0);
                break;
            }
            // The shaded rims of droplets lying on the picture are neither the
            // paint's colour nor the picture's, so a few opaque points read as
            // hidden where the droplets crowd.
            EXPECT_GE(opaqueShown, opaque * 17 / 20) << opaqueShown << " of " << opaque;
            EXPECT_LE(clearShown, clear / 20) << clearShown << " of " << clear;
        }
    }
}

TEST_F(RevealScreenshotTest, EveryDestinationCountIsReadableOnTheLargestBoard) {
    const std::vector<ShippedLevel> levels = PlayOrder();
    const auto largest =
        std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
            return CellCount(a.Level) < CellCount(b.Level);
        });
    ASSERT_NE(largest, levels.end());
    bool skipped = false;
    const std::optional<PixelImage> shot = Shoot(largest->Number, {}, skipped);
    if (skipped) {
        GTEST_SKIP() << "no OpenGL ES here";
    }
    ASSERT_TRUE(shot);
    SameGame game(largest->Number, {});
    const Camera& camera = *game->GetRefs().MainCamera;
    const auto& destinations = game->GetRefs().Hub->AllDestinationsMgr->Destinations;
    ASSERT_FALSE(destinations.empty());
    for (const auto& [colour, destination] : destinations) {
        const TextLabel& count = *destination->RingCountText;
        SCOPED_TRACE("the count " + count.Text);
        ASSERT_FALSE(count.Text.empty());
        // The label's rectangle on the screen: dark digits on a light badge.
        const UIPlacement placement = PlaceWorldElement(count.GetNode());
        Vec2 low{1e9f, 1e9f};
        Vec2 high{-1e9f, -1e9f};
        for (const Vec2 corner : {placement.Min, placement.Max}) {
            const Vec3 screen = camera.WorldToScreenPoint(placement.Point(corner));
            low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
            high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
        }
        EXPECT_EQ(count.Text, "1/" + std::to_string(destination->GetRingsCount()))
            << "the count shows progress";
        int dark = 0;
        int light = 0;
        int all = 0;
        std::vector<Vec2> ink;
        for (float y = low.y + 1.0f; y < high.y - 1.0f; y += 1.0f) {
            for (float x = low.x + 1.0f; x < high.x - 1.0f; x += 1.0f) {
                const Rgba32 pixel = PixelAt(*shot, {x, y}).value_or(Rgba32{});
                const int brightest = std::max({pixel.r, pixel.g, pixel.b});
                if (brightest < 120) {
                    ++dark;
                    ink.push_back({x, y});
                }
                light += std::min({pixel.r, pixel.g, pixel.b}) > 220 ? 1 : 0;
                ++all;
            }
        }
        ASSERT_GT(all, 20) << "the count is too small to read";
        EXPECT_GE(dark, 6) << "no digits";
        EXPECT_GE(light, all / 3) << "the digits stand on something else";
        // The first digit (the leftmost fifth of the ink, clear of the slash)
        // stands at least 11 pixels high on a phone 360 wide: the test's
        // screen has the same shape, half as large again.
        ASSERT_FALSE(ink.empty());
        float left = 1e9f;
        float right = -1e9f;
        for (const Vec2 p : ink) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        float top = -1e9f;
        float bottom = 1e9f;
        for (const Vec2 p : ink) {
            if (p.x <= left + (right - left) * 0.2f) {
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
            }
        }
        EXPECT_GE(top - bottom + 1.0f, 11.0f * Width / 360.0f) << "the digits are too small";
    }
}

TEST(MenuScreenshotTest, TheMenuShowsOnlyItsOwnParts) {
    std::string error;
    const std::unique_ptr<OffscreenContext> context =
        OffscreenContext::Create(Width, Height, error);
    if (context == nullptr) {
        GTEST_SKIP() << error;
    }
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Initialise(SceneRenderer::FindDefaultFont(), error)) << error;
    MemorySettingsStore store;
    // The symbols question was answered at an earlier start: the menu shows bare.
    store.SetInt("symbols_asked", 1);
    HeadlessGame game(store, LoadGameData(FindDataFolder()), 60, 1);
    game.GetScene().GetScreen().Resize(Width, Height);
    game.GetDriver().RunFrames(2);
    context->Bind();
    renderer.Render(game.GetScene(), Width, Height);
    const PixelImage image = context->ReadPixels();

    // Away from the menu's title, button and gear there is only the table,
    // whose colours the scene's environment holds.
    const Environment& environment =
        *game.GetRefs().MainCamera->GetNode().GetComponent<Environment>();
    const Rgba32 centre = environment.TableLook.Centre.ToRgba32();
    const Rgba32 edge = environment.TableLook.Edge.ToRgba32();
    const auto onTable = [&](Rgba32 pixel) {
        // Close to some blend of the table's two colours.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const Rgba32 shade = Rgba32::Lerp(centre, edge, t);
            if (std::abs(pixel.r - shade.r) < 14 && std::abs(pixel.g - shade.g) < 14 &&
                std::abs(pixel.b - shade.b) < 14) {
                return true;
            }
        }
        return false;
    };
    RectFinder finder;
    LayOutCanvas(*game.GetRefs().Hub->MainCanvas, finder);
    int bare = 0;
    int table = 0;
    for (int32_t y = 0; y < Height; y += 4) {
        for (int32_t x = 0; x < Width; x += 4) {
            const Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (Covered(finder, at)) {
                continue;
            }
            ++bare;
            table += onTable(PixelAt(image, at).value_or(Rgba32{})) ? 1 : 0;
        }
    }
    ASSERT_GT(bare, Width * Height / 32);
    EXPECT_EQ(table, bare) << bare - table << " points show something on the bare table";
}

} // namespace
} // namespace tintrove
