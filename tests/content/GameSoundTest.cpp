// What a player hears in the real game scene, headless and through the real
// swipe path: each event's sound placed by the board column it comes from,
// a splat for every paint stamp, the reveal after the last and the fanfare
// with the level-complete screen, a click for every button, the music's two
// sides playing from the start and stepping back under the reveal and the
// fanfare, and not one sample made by a run that has no sound device.
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "flow/GameStateManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr uint32_t Red = 0xFF0000FFu;
constexpr uint32_t Green = 0x00FF00FFu;
constexpr uint32_t Yellow = 0xFFFF00FFu;
constexpr uint32_t Blue = 0x0000FFFFu;

struct Played {
    std::string Clip;
    float Pan;
    double Time;
    GameState State;
};

// Hears every play the way a device would be told of it.
class ListeningOutput final : public AudioOutput {
public:
    explicit ListeningOutput(HeadlessGame& game) : Game(game) {}
    void OnPlay(const AudioSource& source, float) override {
        Plays.push_back({source.Clip->GetName(), source.GetPan(),
                         Game.GetScene().GetClock().GetTime(), Game.GetState()});
        Sources.push_back(&source);
    }
    void OnStop(const AudioSource&) override {}
    void OnVolumeChanged(const AudioSource&, float) override {}

    std::vector<Played> Of(const std::string& clip) const {
        std::vector<Played> found;
        std::copy_if(Plays.begin(), Plays.end(), std::back_inserter(found),
                     [&clip](const Played& played) { return played.Clip == clip; });
        return found;
    }

    std::vector<Played> Plays;
    std::vector<const AudioSource*> Sources; // of each play, alive for the scene

private:
    HeadlessGame& Game;
};

GameData Level(int32_t columns, const LevelGrid& start, const LevelGrid& end,
               const std::vector<ColorMixingRule>& rules) {
    return SingleLevelGameData(std::string(TINTROVE_SOURCE_DIR) + "/data", "Sounds.txt",
                               LevelsManager::GetLevelDataString(columns, 1, start, end, 4, rules));
}

class GameSoundTest : public ::testing::Test {
protected:
    void Start(const GameData& data) {
        Game = std::make_unique<HeadlessGame>(Store, data, Sounds, 60, 3);
        Output = std::make_unique<ListeningOutput>(*Game);
        Game->GetScene().GetAudio().SetOutput(Output.get());
        Game->StartLevel();
        Game->CloseRulesPopup();
    }
    void TearDown() override {
        if (Game) {
            Game->GetScene().GetAudio().SetOutput(nullptr);
        }
    }
    void SwipeRight(int32_t x) {
        Game->Swipe(x, 0, {1.0f, 0.0f});
        ASSERT_TRUE(Game->RunUntilRest());
    }
    void SwipeLeft(int32_t x) {
        Game->Swipe(x, 0, {-1.0f, 0.0f});
        ASSERT_TRUE(Game->RunUntilRest());
    }

    MemorySettingsStore Store;
    SoundBank Sounds = SoundBank::Create();
    std::unique_ptr<HeadlessGame> Game;
    std::unique_ptr<ListeningOutput> Output;
};

TEST_F(GameSoundTest, AWonLevelSoundsFromItsColumnsAndEndsInTheRevealAndFanfare) {
    // Three reds in a row, gathered to the right in two moves.
    Start(Level(3, {{Red}, {Red}, {Red}}, {{Red}, {Red}, {Red}}, {}));
    SwipeRight(0);
    const std::vector<Played> firstFlips = Output->Of("flip");
    ASSERT_EQ(firstFlips.size(), 1u);
    EXPECT_FLOAT_EQ(firstFlips.front().Pan, -0.6f); // the left column
    SwipeRight(1);
    ASSERT_TRUE(Game->RunUntil([&] { return Game->GetState() == GameState::LevelComplete; }));
    Game->RunSeconds(0.1f);

    // The middle column's two rings flip from the middle.
    const std::vector<Played> flips = Output->Of("flip");
    ASSERT_GE(flips.size(), 3u);
    EXPECT_FLOAT_EQ(flips[1].Pan, 0.0f);
    EXPECT_FLOAT_EQ(flips[2].Pan, 0.0f);
    ASSERT_EQ(Output->Of("collected").size(), 1u);

    // A splat where each ring lands, one per end cell, then the reveal, then
    // the fanfare as the level-complete screen comes.
    const std::vector<Played> splats = Output->Of("splat");
    ASSERT_EQ(splats.size(), 3u);
    std::vector<float> pans;
    for (const Played& splat : splats) {
        pans.push_back(splat.Pan);
    }
    std::sort(pans.begin(), pans.end());
    EXPECT_EQ(pans, (std::vector<float>{-0.6f, 0.0f, 0.6f}));
    const std::vector<Played> reveal = Output->Of("reveal");
    const std::vector<Played> fanfare = Output->Of("fanfare");
    ASSERT_EQ(reveal.size(), 1u);
    ASSERT_EQ(fanfare.size(), 1u);
    EXPECT_GE(reveal.front().Time, splats.back().Time);
    EXPECT_GT(fanfare.front().Time, reveal.front().Time + 1.0);
    EXPECT_EQ(Game->GetState(), GameState::LevelComplete);

    // The Next button clicks as it is pressed, once it takes presses (with
    // stars built in, not before the stars have landed).
    RefGOManager& hub = *Game->GetRefs().Hub.Get();
    ASSERT_TRUE(Game->RunUntil([&] { return hub.LCNextLevelBtn->IsActiveAndEnabled(); }));
    hub.LCNextLevelBtn->Click();
    EXPECT_EQ(Output->Plays.back().Clip, "click");
}

TEST_F(GameSoundTest, TheMusicPlaysInStereoAndStepsBackUnderTheRevealAndTheFanfare) {
    Start(Level(3, {{Red}, {Red}, {Red}}, {{Red}, {Red}, {Red}}, {}));
    std::vector<const AudioSource*> music;
    for (size_t i = 0; i < Output->Plays.size(); ++i) {
        if (Output->Plays[i].Clip.rfind("music-", 0) == 0) {
            music.push_back(Output->Sources[i]);
        }
    }
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]->GetPan() * music[1]->GetPan(), -1.0f) << "hard left and hard right";
    EXPECT_EQ(music[0]->GetDuck(), 1.0f);
    SwipeRight(0);
    SwipeRight(1);
    // Through the reveal and the fanfare: the music steps back while either
    // plays, and comes back once both are done.
    float lowest = 1.0f;
    double fanfareEnd = -1.0;
    while (Game->GetScene().GetClock().GetTime() < 20.0 &&
           (fanfareEnd < 0.0 || Game->GetScene().GetClock().GetTime() < fanfareEnd + 5.0)) {
        Game->GetDriver().RunFrames(1);
        const std::vector<Played> fanfare = Output->Of("fanfare");
        if (!Output->Of("reveal").empty()) {
            lowest = std::min(lowest, music[0]->GetDuck());
        }
        if (fanfareEnd < 0.0 && !fanfare.empty()) {
            fanfareEnd = fanfare.front().Time + Sounds.LevelComplete->GetLength();
        }
    }
    ASSERT_GT(fanfareEnd, 0.0) << "no fanfare";
    EXPECT_LT(lowest, 0.35f);
    EXPECT_EQ(music[0]->GetDuck(), 1.0f);
    EXPECT_EQ(music[1]->GetDuck(), 1.0f);
}

TEST_F(GameSoundTest, ARefusedMoveAndAMergeSoundFromTheirCells) {
    // Blue onto green is refused; red onto green mixes in the second column.
    Start(Level(4, {{Red}, {Green}, {Blue}, {Blue}}, {{Yellow}, {Yellow}, {Blue}, {Blue}},
                {ColorMixingRule(Red, Green, Yellow)}));
    SwipeLeft(2);
    const std::vector<Played> refusals = Output->Of("wrong");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NEAR(refusals.front().Pan, 0.2f, 1e-6f);
    EXPECT_TRUE(Output->Of("flip").empty());
    SwipeRight(0);
    const std::vector<Played> merges = Output->Of("merge");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_NEAR(merges.front().Pan, -0.2f, 1e-6f);
}

TEST_F(GameSoundTest, EveryButtonClicksAndARunWithoutADeviceMakesNoSample) {
    RefGOManager* hub = nullptr;
    {
        HeadlessGame game(Store, Level(2, {{Red}, {Red}}, {{Red}, {Red}}, {}), Sounds, 60, 3);
        hub = game.GetRefs().Hub.Get();
        const std::vector<Button*> buttons =
            hub->MainCanvas->GetNode().GetComponentsInChildren<Button>(true);
        ASSERT_GE(buttons.size(), 5u);
        for (const Button* button : buttons) {
            ASSERT_TRUE(button->ClickAudio) << button->GetNode().GetName();
            EXPECT_EQ(button->ClickAudio->Clip, Sounds.Click);
        }
        game.StartLevel();
        game.Swipe(0, 0, {1.0f, 0.0f});
        ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::LevelComplete; }));
    }
    for (const auto& clip : Sounds.AllClips()) {
        EXPECT_FALSE(clip->IsReady()) << clip->GetName();
    }
}

} // namespace
} // namespace tintrove
