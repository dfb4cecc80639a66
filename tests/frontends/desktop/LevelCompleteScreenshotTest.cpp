// The level-complete screen as the screenshot command draws it, frame by
// frame through its celebration: no confetti before the screen shows, the
// level's colour flying all over the screen while it celebrates, none once the
// celebration is over; and a tap once the board is cleared draws the result
// with no confetti left. Confetti is counted as pixels of the level's colour
// outside the picture and the screen's own parts, which the same game played
// beside the command says where to find.
#include "ScreenshotTestSupport.h"
#include "content/ScreenLayoutReport.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "flow/LevelCompleteUIManager.h"
#include "hub/RefGOManager.h"

#include <sstream>

namespace tintrove {
namespace {

using namespace screenshots;

constexpr int32_t Level = 1;
const std::vector<std::string> Win = {"0,0:R"};

class LevelCompleteScreenshotTest : public ScreenshotTest {};

std::vector<std::string> Then(std::vector<std::string> actions, const std::string& word) {
    actions.push_back(word);
    return actions;
}

std::string Wait(float seconds) {
    std::ostringstream word;
    word << "wait:" << seconds;
    return word.str();
}

// Pixels of `colour` where neither the picture nor a part of the screen but
// the confetti stands.
int32_t ConfettiPixels(const PixelImage& image, const ScreenLayoutReport& layout, Rgba32 colour) {
    std::vector<PixelRect> covered;
    // The picture spans its cells and the gaps between them.
    if (!layout.Cells.empty()) {
        PixelRect picture = layout.Cells.front().Rect;
        for (const CellPlace& cell : layout.Cells) {
            const float right = std::max(picture.Right(), cell.Rect.Right());
            const float bottom = std::max(picture.Bottom(), cell.Rect.Bottom());
            picture.X = std::min(picture.X, cell.Rect.X);
            picture.Y = std::min(picture.Y, cell.Rect.Y);
            picture.Width = right - picture.X;
            picture.Height = bottom - picture.Y;
        }
        covered.push_back(picture);
    }
    for (const UiElementPlace& place : layout.Elements) {
        if (place.Draws && place.Path.find("/Celebration") == std::string::npos &&
            place.Rect.Width < static_cast<float>(layout.Width) * 0.9f) {
            covered.push_back(place.Rect);
        }
    }
    int32_t count = 0;
    // Every other pixel each way: enough to count, a quarter of the work.
    for (int32_t y = 0; y < image.Height; y += 2) {
        for (int32_t x = 0; x < image.Width; x += 2) {
            const PixelRect pixel{static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f};
            const bool hidden =
                std::any_of(covered.begin(), covered.end(), [&](const PixelRect& r) {
                    return pixel.Overlaps(
                        {r.X - 3.0f, r.Y - 3.0f, r.Width + 6.0f, r.Height + 6.0f});
                });
            // The picture is read from the top; the image's rows from the top too.
            count += !hidden && LooksLike(image.GetPixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(LevelCompleteScreenshotTest, TheCelebrationFliesAndEndsAndATapSkipsToTheResult) {
    // When the screen shows after the winning move, and in what colour.
    float shows = 0.0f;
    Rgba32 colour;
    {
        SameGame game(Level, Win);
        const LevelMetadata& level = *game->GetRefs().Hub->LevelsMgr->GetLevelMetadata();
        colour = Types::ConvertUIntToColor32(level.EndGridData[0][0]);
    }
    {
        SameGame game(Level, Then(Win, "wait:0"));
        const double won = game->GetScene().GetClock().GetTime();
        ASSERT_TRUE(
            game->RunUntil([&game] { return game->GetState() == GameState::LevelComplete; }));
        shows = static_cast<float>(game->GetScene().GetClock().GetTime() - won);
    }
    struct Frame {
        float Wait;
        bool Flying;
    };
    const Frame frames[] = {
        {shows - 0.5f, false},
        {shows + 0.7f, true},
        {shows + LevelCompleteUIManager::CelebrationLength + 0.5f, false},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE("at " + Wait(frame.Wait));
        const std::vector<std::string> actions = Then(Win, Wait(frame.Wait));
        bool skipped = false;
        const std::optional<PixelImage> image = Shoot(Level, actions, skipped);
        if (skipped) {
            GTEST_SKIP() << "no GL";
        }
        ASSERT_TRUE(image);
        SameGame beside(Level, actions);
        const int32_t confetti = ConfettiPixels(
            *image, ReportScreenLayout(beside->GetScene(), beside->GetRefs()), colour);
        if (frame.Flying) {
            EXPECT_GT(confetti, 150);
        } else {
            EXPECT_LT(confetti, 15);
        }
    }

    SCOPED_TRACE("skipped");
    const std::vector<std::string> skip = Then(Then(Win, "tap:MainCanvas"), "wait:1");
    bool skipped = false;
    const std::optional<PixelImage> image = Shoot(Level, skip, skipped);
    ASSERT_TRUE(image);
    SameGame beside(Level, skip);
    ASSERT_EQ(beside->GetState(), GameState::LevelComplete);
    const ScreenLayoutReport layout = ReportScreenLayout(beside->GetScene(), beside->GetRefs());
    EXPECT_LT(ConfettiPixels(*image, layout, colour), 15);
    // The result is drawn: the rating's words stand where the screen put them.
    const UiElementPlace* moves = layout.Find("MainCanvas/LevelComplete/Moves");
    ASSERT_NE(moves, nullptr);
    EXPECT_TRUE(moves->Draws);
    int32_t ink = 0;
    for (auto y = static_cast<int32_t>(moves->Rect.Y);
         y < static_cast<int32_t>(moves->Rect.Bottom()); ++y) {
        for (auto x = static_cast<int32_t>(moves->Rect.X);
             x < static_cast<int32_t>(moves->Rect.Right()); ++x) {
            const Rgba32 pixel = image->GetPixel(x, y);
            ink += pixel.r + pixel.g + pixel.b < 300 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

} // namespace
} // namespace tintrove
