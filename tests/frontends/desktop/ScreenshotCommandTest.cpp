// The screenshot command run as a player's tool would: the shipped levels drawn
// offscreen show a ring of each start colour where its cell projects, and bad
// arguments or a missing GL or display give one clear line and a non-zero exit.
#include "../../cli/CliTest.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "content/GameData.h"
#include "content/HeadlessGame.h"
#include "core/Constants.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"
#include "platform/parts/Camera.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <cmath>

namespace tintrove {
namespace {

using ScreenshotCommandTest = CliTest;

constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

// Hue in degrees and saturation of a colour, as a tolerant colour check needs:
// lighting changes brightness, a highlight whitens a little, the hue stays.
std::pair<float, float> HueAndSaturation(float r, float g, float b) {
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float span = high - low;
    if (high <= 0.0f || span <= 1e-4f) {
        return {0.0f, 0.0f};
    }
    float hue = 0.0f;
    if (high == r) {
        hue = std::fmod((g - b) / span + 6.0f, 6.0f);
    } else if (high == g) {
        hue = (b - r) / span + 2.0f;
    } else {
        hue = (r - g) / span + 4.0f;
    }
    return {hue * 60.0f, span / high};
}

bool LooksLike(Rgba32 pixel, Rgba32 expected) {
    const auto [hue, saturation] =
        HueAndSaturation(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f);
    const auto [wantHue, wantSaturation] =
        HueAndSaturation(expected.r / 255.0f, expected.g / 255.0f, expected.b / 255.0f);
    const float difference = std::abs(hue - wantHue);
    return saturation > 0.35f && std::min(difference, 360.0f - difference) < 30.0f &&
           wantSaturation > 0.35f;
}

struct RingSpot {
    Rgba32 Color;
    std::vector<Vec2> Samples; // screen pixels, lower left origin
};

// Where each cell's top ring is drawn, from the same game at the same size.
std::vector<RingSpot> ExpectedRings(int32_t level) {
    static const GameData data = LoadGameData(FindDataFolder());
    MemorySettingsStore store;
    store.SetInt(std::string(Constants::PPLevelClearedKey), level - 1);
    HeadlessGame game(store, data, 60, 1);
    game.GetScene().GetScreen().Resize(Width, Height);
    game.StartLevel();
    std::vector<RingSpot> spots;
    const RingsGridManager* board = game.GetBoard();
    const Camera* camera = game.GetRefs().MainCamera.Get();
    if (board == nullptr || camera == nullptr) {
        return spots;
    }
    for (int32_t y = 0; y < board->GridYSize; ++y) {
        for (int32_t x = 0; x < board->GridXSize; ++x) {
            const RingsGridCellManager* cell = board->GetGridCell(x, y);
            if (cell == nullptr || cell->RingMgrsInCell.empty()) {
                continue;
            }
            const RingManager* ring = cell->RingMgrsInCell.back().Get();
            if (ring == nullptr) {
                continue;
            }
            auto* renderer = ring->GetNode().GetComponentInChildren<MeshRenderer>();
            if (renderer == nullptr) {
                continue;
            }
            RingSpot spot{renderer->GetMaterial().GetColor("_Color").ToRgba32(), {}};
            const Vec3 centre = ring->GetNode().GetPosition();
            // Points on the ring's body, left, right and nearest the viewer.
            for (const Vec3 offset :
                 {Vec3(-0.33f, 0.06f, 0.0f), Vec3(0.33f, 0.06f, 0.0f), Vec3(0.0f, 0.06f, -0.33f)}) {
                const Vec3 screen = camera->WorldToScreenPoint(centre + offset);
                spot.Samples.push_back({screen.x, screen.y});
            }
            spots.push_back(spot);
        }
    }
    return spots;
}

TEST_F(ScreenshotCommandTest, BoardShowsEachStartRingAtItsCell) {
    for (const int32_t level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Levels with rules open their popup at the start; the player closes it.
        const RunResult result = Run({"--screenshot", "{dir}/shot.png", "--size", "540x960",
                                      "--level", std::to_string(level), "close-rules", "wait:0.5"});
        if (result.ExitCode == 1 && result.Err.find("OpenGL ES") != std::string::npos) {
            GTEST_SKIP() << result.Err;
        }
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        std::string error;
        const std::optional<PixelImage> image = LoadPng((Dir / "shot.png").string(), error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->Width, Width);
        ASSERT_EQ(image->Height, Height);
        const std::vector<RingSpot> spots = ExpectedRings(level);
        ASSERT_FALSE(spots.empty());
        for (const RingSpot& spot : spots) {
            int matching = 0;
            for (const Vec2 at : spot.Samples) {
                const auto px = static_cast<int32_t>(std::lround(at.x));
                const auto py = Height - 1 - static_cast<int32_t>(std::lround(at.y));
                ASSERT_TRUE(px >= 0 && px < Width && py >= 0 && py < Height);
                matching += LooksLike(image->GetPixel(px, py), spot.Color) ? 1 : 0;
            }
            EXPECT_GE(matching, 2)
                << "ring colour " << int(spot.Color.r) << "," << int(spot.Color.g) << ","
                << int(spot.Color.b) << " not at its cell";
        }
    }
}

TEST_F(ScreenshotCommandTest, BadInputGivesOneClearLine) {
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int ExitCode;
        std::string Says;
    };
    const Case cases[] = {
        {"no file", {"--screenshot"}, 2, "no output file"},
        {"bad size", {"--screenshot", "{dir}/a.png", "--size", "10x"}, 2, "--size needs"},
        {"tiny size", {"--screenshot", "{dir}/a.png", "--size", "2x2"}, 2, "--size needs"},
        {"no such level", {"--screenshot", "{dir}/a.png", "--level", "999"}, 2, "no level 999"},
        {"bad action", {"--screenshot", "{dir}/a.png", "0,0:Q"}, 2, "bad action 0,0:Q"},
        {"unwritable file", {"--screenshot", "{dir}/missing/a.png"}, 1, "{dir}/missing/a.png"},
        {"unknown play option", {"--ads-demo", "--fast"}, 2, "unknown option --fast"},
        {"play folder missing", {"--ads-demo", "--data-dir"}, 2, "--data-dir needs one folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        if (c.ExitCode == 1 && result.Err.find("OpenGL ES") != std::string::npos) {
            continue; // no GL here: the write is never reached
        }
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
        EXPECT_NE(result.Err.find(InDir(c.Says, Dir)), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

TEST_F(ScreenshotCommandTest, NoGlOrDisplayIsAClearErrorNotACrash) {
    // Mesa with no driver to load has no GL at all.
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
    RunResult result = Run({"--screenshot", "{dir}/a.png"});
    unsetenv("LIBGL_DRIVERS_PATH");
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_NE(result.Err.find("tintrove --screenshot: "), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(Dir / "a.png"));

    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    result = Run({"--data-dir", "{dir}/data"});
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_EQ(result.Err, "tintrove: cannot open a window: no display (set DISPLAY, or run under "
                          "xvfb-run)\n");
}

} // namespace
} // namespace tintrove
