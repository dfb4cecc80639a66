// The level-complete screen in the real game scene, headless, frame by frame:
// the moves are rated against the best, the confetti flies in the level's
// colours and is gone when the celebration ends, and a tap once the board is
// cleared skips the whole end to the same result in a fraction of the frames.
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/LevelCompleteUIManager.h"
#include "flow/LevelEndSkipManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr uint32_t Red = 0xFF0000FFu;
constexpr uint32_t Green = 0x00FF00FFu;

// Two reds and two greens, each pair stacked by one swipe; the level's best
// is three, one more than it needs.
GameData TwoPairs() {
    const LevelGrid start = {{Red, Green}, {Red, Green}};
    const LevelGrid end = {{Red, Green}, {Red, Green}};
    return SingleLevelGameData(
        std::string(TINTROVE_SOURCE_DIR) + "/data", "Pairs.txt",
        LevelsManager::GetLevelDataString(2, 2, start, end, 3, std::vector<ColorMixingRule>{}));
}

class LevelCompleteScreenTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    std::unique_ptr<HeadlessGame> Game;

    // Plays both swipes; returns once the board is cleared.
    void WinTheLevel() {
        Store.SetInt(std::string(Constants::PPNUXFinished), 1);
        Game = std::make_unique<HeadlessGame>(Store, TwoPairs(), 60, 1);
        Game->StartLevel();
        Game->CloseRulesPopup();
        Game->Swipe(0, 0, {1.0f, 0.0f});
        ASSERT_TRUE(Game->RunUntilRest());
        Game->Swipe(0, 1, {1.0f, 0.0f});
        ASSERT_TRUE(Game->RunUntil([this] { return Game->GetBoard()->GetIsLevelCompleted(); }));
    }

    const RefGOManager& Hub() const { return *Game->GetRefs().Hub; }
    const LevelCompleteUIManager& Result() const { return *Hub().LevelCompleteUIMgr; }

    // The screen shows, its buttons work, the picture is whole and no piece
    // of confetti is left in the air.
    bool AtTheResult() const {
        const UIImage* mask = Hub().TargetImageMgr->TargetMask.Get();
        return Game->GetState() == GameState::LevelComplete && Hub().LCNextLevelBtn->IsEnabled() &&
               !Result().IsCelebrating() && Result().CountPiecesInFlight() == 0 &&
               mask != nullptr && !mask->Image.Image;
    }

    int FramesUntilTheResult() {
        int frames = 0;
        while (!AtTheResult() && frames < 60 * 30) {
            Game->GetDriver().RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST(LevelCompleteUIManagerTest, RatesTheMovesAgainstTheBest) {
    struct Case {
        int32_t Moves;
        int32_t Best;
        const char* Rating;
        const char* Count;
    };
    const Case cases[] = {
        {5, 5, "Best!", "5 moves \xC2\xB7 best 5"},
        // A level text whose best was beaten: still the best there is.
        {4, 5, "Best!", "4 moves \xC2\xB7 best 5"},
        {7, 5, "2 over best", "7 moves \xC2\xB7 best 5"},
        {1, 0, "", "1 move"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCompleteUIManager::RateMoves(c.Moves, c.Best), c.Rating);
        EXPECT_EQ(LevelCompleteUIManager::CountMoves(c.Moves, c.Best), c.Count);
    }
}

TEST_F(LevelCompleteScreenTest, TheCelebrationFliesInTheLevelsColoursAndEnds) {
    WinTheLevel();
    ASSERT_TRUE(Game->RunUntil([this] { return Game->GetState() == GameState::LevelComplete; }));
    const SceneNode& screen = Result().GetNode();
    EXPECT_EQ(screen.Find("Rating")->GetComponent<TextLabel>()->Text,
              Constants::EnableStarsSystem ? "" : "Best!");
    EXPECT_EQ(screen.Find("Moves")->GetComponent<TextLabel>()->Text, "2 moves \xC2\xB7 best 3");

    // A few frames in, some pieces are up; a second in, nearly all.
    Game->RunSeconds(0.1f);
    const size_t early = Result().CountPiecesInFlight();
    Game->RunSeconds(0.9f);
    const size_t full = Result().CountPiecesInFlight();
    EXPECT_GT(early, 0u);
    EXPECT_GT(full, early);
    EXPECT_EQ(full, Result().ConfettiPieces.size());
    size_t red = 0;
    size_t green = 0;
    for (const Ref<UIImage>& piece : Result().ConfettiPieces) {
        red += piece->Color.r > 0.7f && piece->Color.g < 0.2f ? 1 : 0;
        green += piece->Color.g > 0.7f && piece->Color.r < 0.2f ? 1 : 0;
    }
    EXPECT_EQ(red + green, full);
    EXPECT_GT(red, full / 3);
    EXPECT_GT(green, full / 3);

    Game->RunSeconds(LevelCompleteUIManager::CelebrationLength);
    EXPECT_FALSE(Result().IsCelebrating());
    EXPECT_EQ(Result().CountPiecesInFlight(), 0u);
}

TEST_F(LevelCompleteScreenTest, ATapSkipsTheEndToTheSameResult) {
    WinTheLevel();
    const int watched = FramesUntilTheResult();
    ASSERT_TRUE(AtTheResult());

    WinTheLevel();
    // Anywhere on the screen: the middle, where the board was.
    const tintrove::Screen& size = Game->GetScene().GetScreen();
    const Vec2 middle{static_cast<float>(size.Width) * 0.5f,
                      static_cast<float>(size.Height) * 0.5f};
    Game->Drag(middle, middle, 0);
    EXPECT_TRUE(Hub().LevelEndSkipMgr->IsSkipping());
    const int skipped = FramesUntilTheResult();
    ASSERT_TRUE(AtTheResult());
    EXPECT_LT(skipped * 4, watched)
        << "skipped in " << skipped << " frames, watched in " << watched;
    // The skip lets go of the clock once it sees the result.
    ASSERT_TRUE(Game->RunUntil([this] { return !Hub().LevelEndSkipMgr->IsSkipping(); }));
    EXPECT_EQ(Game->GetScene().GetClock().GetTimeScale(), 1.0f);
    // The same level won, the same moves counted.
    EXPECT_EQ(Result().GetNode().Find("Moves")->GetComponent<TextLabel>()->Text,
              "2 moves \xC2\xB7 best 3");
}

} // namespace
} // namespace tintrove
