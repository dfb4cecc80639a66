// Every screen fits every screen size the game is played on, portrait and
// landscape, phone and tablet, with and without a notch: read from the layout
// report (the same that `--screenshot --ui-json` writes), no two controls
// overlap, nothing shown runs off the screen, every control sits inside the
// safe area and is at least 44 pixels across its shorter side, and nothing of
// the HUD lies over a cell of the board.
#include "content/ScreenLayoutReport.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelCatalogueFile.h"
#include "core/LevelsManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/LevelCompleteUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/parts/Camera.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {

// Found by the checks' messages through the type's namespace.
std::ostream& operator<<(std::ostream& out, const UiElementPlace& place) {
    return out << place.Path << " [" << place.Rect.X << ", " << place.Rect.Y << ", "
               << place.Rect.Width << ", " << place.Rect.Height << "]";
}

namespace {

struct Device {
    const char* Name;
    int32_t Width;
    int32_t Height;
    // From the left, bottom, right and top edges; none for a plain screen.
    float Insets[4] = {};
};

const Device Devices[] = {
    {"360 x 640", 360, 640},
    {"390 x 844", 390, 844},
    {"430 x 932", 430, 932},
    {"768 x 1024", 768, 1024},
    {"1024 x 1366", 1024, 1366},
    {"1280 x 720", 1280, 720},
    {"1920 x 1080", 1920, 1080},
    // A phone with a notch and a home bar, held upright and turned.
    {"390 x 844 notched", 390, 844, {0.0f, 34.0f, 0.0f, 47.0f}},
    {"844 x 390 notched", 844, 390, {47.0f, 21.0f, 47.0f, 0.0f}},
};

constexpr float SmallestControl = 44.0f;

void Resize(Scene& scene, const Device& device) {
    Screen& screen = scene.GetScreen();
    screen.Resize(device.Width, device.Height);
    const float* in = device.Insets;
    screen.SafeArea = {in[0], in[1], static_cast<float>(device.Width) - in[0] - in[2],
                       static_cast<float>(device.Height) - in[1] - in[3]};
}

bool IsWithin(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

bool IsScreenWide(const PixelRect& rect, const ScreenLayoutReport& report) {
    return rect.Width >= static_cast<float>(report.Width) * 0.9f &&
           rect.Height >= static_cast<float>(report.Height) * 0.9f;
}

// Returns how many controls the screen shows, so a caller can tell the screen
// it meant to check is the one that showed.
size_t ExpectFits(const ScreenLayoutReport& report) {
    const PixelRect screen{0.0f, 0.0f, static_cast<float>(report.Width),
                           static_cast<float>(report.Height)};
    std::vector<const UiElementPlace*> controls;
    for (const UiElementPlace& place : report.Elements) {
        // Every part shown, the panels that hold the others too.
        if (!place.Shown) {
            continue;
        }
        EXPECT_TRUE(place.Rect.Inside(screen)) << place << " runs off the screen";
        if (place.Presses) {
            controls.push_back(&place);
            EXPECT_TRUE(place.Rect.Inside(report.SafeArea)) << place << " lies under a notch";
            EXPECT_GE(std::min(place.Rect.Width, place.Rect.Height), SmallestControl)
                << place << " is too small for a finger";
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const UiElementPlace& a = *controls[i];
            const UiElementPlace& b = *controls[j];
            if (!IsWithin(a.Path, b.Path) && !IsWithin(b.Path, a.Path)) {
                EXPECT_FALSE(a.Rect.Overlaps(b.Rect)) << a << " overlaps " << b;
            }
        }
    }
    return controls.size();
}

void ExpectTheHudClearOfTheBoard(const ScreenLayoutReport& report) {
    ASSERT_FALSE(report.Cells.empty());
    const PixelRect screen{0.0f, 0.0f, static_cast<float>(report.Width),
                           static_cast<float>(report.Height)};
    for (const CellPlace& cell : report.Cells) {
        EXPECT_TRUE(cell.Rect.Inside(screen))
            << "cell " << cell.X << "," << cell.Y << " runs off the screen";
    }
    for (const UiElementPlace& place : report.Elements) {
        // The hand points at a ring: it is meant to lie on the board.
        if (!place.Draws || !IsWithin(place.Path, "MainCanvas/InGameHUD") ||
            IsScreenWide(place.Rect, report) || place.Path.ends_with("PointingHand")) {
            continue;
        }
        for (const CellPlace& cell : report.Cells) {
            EXPECT_FALSE(place.Rect.Overlaps(cell.Rect))
                << place << " lies over cell " << cell.X << "," << cell.Y;
        }
    }
}

class ScreenFitTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    std::unique_ptr<HeadlessGame> Game;

    void Start(const GameData& data) {
        Store.SetInt(std::string(Constants::PPNUXFinished), 1);
        Game = std::make_unique<HeadlessGame>(Store, data, 60, 1);
    }

    // Until the camera has eased into its framing for the new size.
    void Settle() {
        const Camera& camera = *Game->GetRefs().MainCamera;
        Vec3 last = camera.GetNode().GetPosition();
        for (int frame = 0; frame < 600; ++frame) {
            Game->GetDriver().RunFrames(1);
            const Vec3 now = camera.GetNode().GetPosition();
            if (frame > 2 && (now - last).Length() < 1e-4f) {
                return;
            }
            last = now;
        }
    }

    ScreenLayoutReport Report() const {
        return ReportScreenLayout(Game->GetScene(), Game->GetRefs());
    }

    RefGOManager& Hub() const { return *Game->GetRefs().Hub; }
    UIFlowGraph& Graph() const { return Game->GetScene().GetUIFlowGraph(); }

    // Each device in turn on the one game: a screen turned or resized in play
    // lays itself out again.
    template <class Check> void OnEveryDevice(Check check) {
        for (const Device& device : Devices) {
            SCOPED_TRACE(device.Name);
            Resize(Game->GetScene(), device);
            Settle();
            check();
        }
    }
};

std::string DataFolder() {
    return FindDataFolder();
}

// The shipped level with the most cells: the board that asks the most room.
GameData LargestShippedBoard() {
    const LevelCatalogue catalogue = LoadLevelCatalogue(DataFolder() + "/Levels");
    std::string best;
    std::string bestText;
    int64_t bestCells = -1;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            LevelParseResult parsed = LevelsManager::LoadMetadata(files.LevelText.Text);
            if (!parsed.IsOk()) {
                continue;
            }
            const LevelMetadata& level = parsed.GetMetadata();
            const int64_t cells = int64_t{level.GridXSize} * level.GridYSize;
            if (cells > bestCells) {
                bestCells = cells;
                best = files.LevelText.Name;
                bestText = files.LevelText.Text;
            }
        }
    }
    return SingleLevelGameData(DataFolder(), best, bestText);
}

TEST_F(ScreenFitTest, TheMenuTheMapTheStatsTheBackupAndTheSettingsFit) {
    Start(LoadGameData(DataFolder()));
    Game->GetDriver().RunFrames(2);
    OnEveryDevice([this] { EXPECT_GE(ExpectFits(Report()), 3u) << "menu"; });
    Game->GetScene().Find("MainCanvas/MainMenu/SettingsButton")->GetComponent<Button>()->Click();
    OnEveryDevice([this] { EXPECT_GE(ExpectFits(Report()), 6u) << "settings"; });
    Game->GetScene().Find("MainCanvas/Settings/Card/Close")->GetComponent<Button>()->Click();
    Graph().GoTo(FlowNodes::LevelMap);
    OnEveryDevice([this] {
        const ScreenLayoutReport map = Report();
        size_t tiles = 0;
        for (const UiElementPlace& place : map.Elements) {
            tiles += place.Draws && IsWithin(place.Path, "MainCanvas/LevelMap/Grid") &&
                     place.Path.find('/', sizeof("MainCanvas/LevelMap/Grid")) == std::string::npos;
        }
        EXPECT_EQ(tiles, 20u);
        EXPECT_GE(ExpectFits(map), 3u) << "level map";
    });
    Graph().GoTo(FlowNodes::Stats);
    OnEveryDevice([this] { EXPECT_GE(ExpectFits(Report()), 1u) << "stats"; });
    Graph().GoTo(FlowNodes::Backup);
    OnEveryDevice([this] { EXPECT_GE(ExpectFits(Report()), 2u) << "backup"; });
    Graph().GoTo(std::string(Constants::MsgGotoLevelFailed));
    OnEveryDevice([this] { EXPECT_GE(ExpectFits(Report()), 1u) << "out of moves"; });
}

TEST_F(ScreenFitTest, InPlayTheHudTheNoticesAndTheSettingsKeepOffTheLargestBoard) {
    Start(LargestShippedBoard());
    Game->StartLevel();
    Game->CloseRulesPopup();
    OnEveryDevice([this] {
        const ScreenLayoutReport game = Report();
        EXPECT_GE(ExpectFits(game), 5u) << "in play";
        ExpectTheHudClearOfTheBoard(game);

        // The notice of a board that can no longer be won, and the hint's word.
        SceneNode& notice = *Game->GetScene().Find("MainCanvas/InGameHUD/LostNotice");
        notice.SetActive(true);
        const ScreenLayoutReport lost = Report();
        EXPECT_GE(ExpectFits(lost), 7u) << "lost notice";
        ExpectTheHudClearOfTheBoard(lost);
        notice.SetActive(false);

        ASSERT_TRUE(Game->Tap("MainCanvas/InGameHUD/SettingsButton"));
        EXPECT_GE(ExpectFits(Report()), 6u) << "settings in play";
        ASSERT_TRUE(Game->Tap("MainCanvas/Settings/Card/Close"));
    });
}

TEST_F(ScreenFitTest, TheRulesPopupWithFiveRulesFits) {
    constexpr uint32_t Red = 0xFF0000FFu;
    constexpr uint32_t Blue = 0x0000FFFFu;
    constexpr uint32_t Green = 0x00FF00FFu;
    // Red onto blue makes the green the level ends with; four more rules.
    const LevelGrid start = {{Red}, {Blue}};
    const LevelGrid end = {{0u}, {Green}};
    std::vector<ColorMixingRule> rules;
    for (const uint32_t mix : {Green, 0xFFFF00FFu, 0x00FFFFFFu, 0xFF00FFFFu, 0xFFFFFFFFu}) {
        rules.push_back(ColorMixingRule{Red, Blue, mix});
    }
    Start(SingleLevelGameData(DataFolder(), "Rules.txt",
                              LevelsManager::GetLevelDataString(2, 1, start, end, 1, rules)));
    Game->StartLevel();
    Game->CloseRulesPopup();
    Hub().InGameHUDMgr->ShowRulesUIPanel();
    OnEveryDevice([this] {
        ASSERT_TRUE(Game->RunUntil([this] {
            return Hub().AllRulesUIMgr->State == AllRulesUIManager::RulesUIState::Opened;
        }));
        ASSERT_EQ(Game->GetState(), GameState::InGame);
        const ScreenLayoutReport popup = Report();
        const UiElementPlace* card = popup.Find("MainCanvas/RulesPopup");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->Draws) << *card;
        EXPECT_GE(ExpectFits(popup), 1u) << "rules";
    });
}

TEST_F(ScreenFitTest, TheLevelCompleteScreenFitsAroundThePicture) {
    // Two reds that meet in one swipe, on the largest board.
    const GameData largest = LargestShippedBoard();
    LevelParseResult parsed = LevelsManager::LoadMetadata(
        largest.Catalogue.Groups.front().LevelMetas.front().LevelText.Text);
    const int32_t columns = parsed.GetMetadata().GridXSize;
    const int32_t rows = parsed.GetMetadata().GridYSize;
    constexpr uint32_t Red = 0xFF0000FFu;
    LevelGrid start(static_cast<size_t>(columns), std::vector<uint32_t>(static_cast<size_t>(rows)));
    LevelGrid end = start;
    start[0][0] = Red;
    start[1][0] = Red;
    end[0][0] = Red;
    end[static_cast<size_t>(columns - 1)][static_cast<size_t>(rows - 1)] = Red;
    Start(SingleLevelGameData(DataFolder(), "QuickWin.txt",
                              LevelsManager::GetLevelDataString(columns, rows, start, end, 1,
                                                                std::vector<ColorMixingRule>{})));
    Game->StartLevel();
    Game->CloseRulesPopup();
    Game->Swipe(0, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game->RunUntil([this] { return Game->GetState() == GameState::LevelComplete; }));
    ASSERT_TRUE(Game->RunUntilLevelEndStored());
    // The confetti flies in from beyond the screen's edges; the screen is
    // checked at its result.
    ASSERT_TRUE(Game->RunUntil([this] { return !Hub().LevelCompleteUIMgr->IsCelebrating(); }));
    OnEveryDevice([this, columns, rows] {
        const ScreenLayoutReport won = Report();
        EXPECT_GE(ExpectFits(won), 2u) << "level complete";
        EXPECT_EQ(won.Cells.size(), static_cast<size_t>(columns * rows));
        // The picture's cells, framed straight down, clear of every part of
        // the screen but the coins in flight.
        for (const UiElementPlace& place : won.Elements) {
            if (!place.Draws || !IsWithin(place.Path, "MainCanvas/LevelComplete") ||
                IsScreenWide(place.Rect, won)) {
                continue;
            }
            for (const CellPlace& cell : won.Cells) {
                EXPECT_FALSE(place.Rect.Overlaps(cell.Rect))
                    << place << " lies over the picture at " << cell.X << "," << cell.Y;
            }
        }
    });
}

TEST(ScreenLayoutReportTest, TheJsonNamesEveryElementAndCell) {
    ScreenLayoutReport report;
    report.Width = 390;
    report.Height = 844;
    report.SafeArea = {0.0f, 47.0f, 390.0f, 763.0f};
    report.Elements.push_back(
        {"MainCanvas/A \"quoted\"", {1.0f, 2.0f, 3.5f, 4.0f}, true, true, false});
    report.Cells.push_back({2, 3, {10.0f, 20.0f, 30.0f, 40.25f}});
    std::ostringstream out;
    WriteScreenLayoutJson(out, report);
    EXPECT_EQ(out.str(), "{\"size\":[390,844],\"safeArea\":[0,47,390,763],\"elements\":[\n"
                         "{\"path\":\"MainCanvas/A \\\"quoted\\\"\",\"rect\":[1,2,3.5,4],"
                         "\"shown\":true,\"draws\":true,\"presses\":false}],\"cells\":[\n"
                         "{\"x\":2,\"y\":3,\"rect\":[10,20,30,40.3]}]}\n");
}

} // namespace
} // namespace tintrove
