// What the screenshot checks share: the screenshot command run at a phone's
// size and read back, the same game played beside it so a check can ask where
// things stand, and tolerant colour comparisons (light and gloss change a
// colour's brightness, not its hue).
#pragma once

#include "../../cli/CliTest.h"
#include "board/RingsGridManager.h"
#include "cli/ReplayScript.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"
#include "platform/math/Color.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintrove::screenshots {

constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

// Hue in degrees and saturation of a colour, as a tolerant colour check needs:
// lighting changes brightness, a highlight whitens a little, the hue stays.
inline std::pair<float, float> HueAndSaturation(float r, float g, float b) {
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

inline bool LooksLike(Rgba32 pixel, Rgba32 expected) {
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

// The game the screenshot command draws, played the same way beside it, so a
// check can ask where things stand instead of knowing the layout.
class SameGame {
public:
    SameGame(int32_t level, const std::vector<std::string>& actions) {
        static const GameData data = LoadGameData(FindDataFolder());
        Store.SetInt(std::string(Constants::PPLevelClearedKey), level - 1);
        if (level > 1) {
            Store.SetInt(std::string(Constants::PPNUXFinished), 1);
        }
        Game = std::make_unique<HeadlessGame>(Store, data, 60, 1);
        Game->GetScene().GetScreen().Resize(Width, Height);
        Game->StartLevel();
        // Exactly as the command plays them: settled after each action, and a
        // won level on to its screen unless the actions end with a wait.
        std::vector<ReplayAction> played;
        for (const std::string& word : actions) {
            if (const std::optional<ReplayAction> action = ParseReplayAction(word)) {
                played.push_back(*action);
            }
        }
        const ReplayRun run = PlayReplayActions(*Game, played, true);
        if (run.Refused.empty() && run.NeverRested.empty()) {
            FinishLevelEnd(*Game, played);
        }
    }
    HeadlessGame& operator*() { return *Game; }
    HeadlessGame* operator->() { return Game.get(); }

private:
    MemorySettingsStore Store;
    std::unique_ptr<HeadlessGame> Game;
};

// The screenshot's pixel at a screen point (lower left origin), if on screen.
inline std::optional<Rgba32> PixelAt(const PixelImage& image, Vec2 screen) {
    const auto px = static_cast<int32_t>(std::floor(screen.x));
    const auto py = Height - 1 - static_cast<int32_t>(std::floor(screen.y));
    if (px < 0 || px >= Width || py < 0 || py >= Height) {
        return std::nullopt;
    }
    return image.GetPixel(px, py);
}

// Screen rectangles (pixels, lower left origin) of every element on a canvas.
class RectFinder : public UIVisitor {
public:
    bool Enter(const SceneNode& node, const UIPlacement& placement) override {
        const Vec3 a = placement.Point(placement.Min);
        const Vec3 b = placement.Point(placement.Max);
        Rects[&node] = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
        return true;
    }
    std::map<const SceneNode*, std::pair<Vec2, Vec2>> Rects;
};

inline bool IsBelow(const SceneNode* node, const SceneNode* ancestor) {
    for (const SceneNode* at = node->GetParent(); at != nullptr; at = at->GetParent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

inline bool Contains(const std::pair<Vec2, Vec2>& rect, Vec2 point) {
    return point.x >= rect.first.x && point.x <= rect.second.x && point.y >= rect.first.y &&
           point.y <= rect.second.y;
}

// Whether a drawn element (an image or a text) of the canvas, below `ancestor`
// when one is given, covers the point.
inline bool Covered(const RectFinder& finder, Vec2 point, const SceneNode* ancestor = nullptr) {
    return std::any_of(finder.Rects.begin(), finder.Rects.end(), [&](const auto& entry) {
        const SceneNode* part = entry.first;
        const bool drawn =
            part->GetComponent<UIImage>() != nullptr || part->GetComponent<TextLabel>() != nullptr;
        return drawn && (ancestor == nullptr || IsBelow(part, ancestor)) &&
               Contains(entry.second, point);
    });
}

// A saturated colour keeps its hue under light and gloss; a pale one its brightness.
inline bool Resembles(Rgba32 pixel, Rgba32 expected) {
    const auto [hue, saturation] =
        HueAndSaturation(expected.r / 255.0f, expected.g / 255.0f, expected.b / 255.0f);
    if (saturation > 0.35f) {
        return LooksLike(pixel, expected);
    }
    const auto brightness = [](Rgba32 c) { return (c.r + c.g + c.b) / 3.0f; };
    return std::abs(brightness(pixel) - brightness(expected)) < 50.0f &&
           HueAndSaturation(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f).second < 0.35f;
}

class ScreenshotTest : public CliTest {
protected:
    // Runs the screenshot command at the test size and reads the picture back;
    // `skipped` tells that there is no GL to draw with here.
    std::optional<PixelImage> Shoot(int32_t level, const std::vector<std::string>& actions,
                                    bool& skipped) const {
        std::vector<std::string> args = {"--screenshot", "{dir}/shot.png", "--size",
                                         "540x960",      "--level",        std::to_string(level)};
        args.insert(args.end(), actions.begin(), actions.end());
        const RunResult result = Run(args);
        skipped = result.ExitCode == 1 && result.Err.find("OpenGL ES") != std::string::npos;
        if (skipped) {
            return std::nullopt;
        }
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        std::string error;
        std::optional<PixelImage> image = LoadPng((Dir / "shot.png").string(), error);
        EXPECT_TRUE(image) << error;
        if (image && (image->Width != Width || image->Height != Height)) {
            ADD_FAILURE() << "picture is " << image->Width << " x " << image->Height;
            return std::nullopt;
        }
        return image;
    }
};

} // namespace tintrove::screenshots
