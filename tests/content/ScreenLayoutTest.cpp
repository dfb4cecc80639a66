// The screens laid out at the phone sizes the game is made for: in play, on
// the first play and on the level-complete screen nothing the player reads or
// presses overlaps another such thing, the board or the revealed picture, and
// the rules popup is as tall as its rows.
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelCatalogueFile.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/InGameHUDManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/parts/Camera.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

struct Size {
    int32_t Width;
    int32_t Height;
};
// Phones, a tablet and landscape screens.
constexpr Size PhoneSizes[] = {{540, 960},  {1080, 1920}, {1170, 2532}, {720, 1280},
                               {768, 1024}, {1280, 720},  {1920, 1080}};

// A screen rectangle in pixels, lower left origin.
struct Box {
    std::string What;
    // The limits start reversed so that the first added point sets both corners. A box that never
    // gets a point overlaps nothing and lies inside everything. The maximum needs lowest(),
    // because min() of a float is a small positive number.
    Vec2 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void Add(Vec2 point) {
        Min = {std::min(Min.x, point.x), std::min(Min.y, point.y)};
        Max = {std::max(Max.x, point.x), std::max(Max.y, point.y)};
    }
    // Touching edges (a pixel's worth) do not count.
    bool Overlaps(const Box& other) const {
        // One pixel is taken off the far edges: for a box ending at x = 100, a neighbour starting
        // at 99.5 is still apart, while one starting at 98 overlaps if they also meet in y.
        return Min.x < other.Max.x - 1.0f && other.Min.x < Max.x - 1.0f &&
               Min.y < other.Max.y - 1.0f && other.Min.y < Max.y - 1.0f;
    }
    // The outer box is widened by a pixel on each side, so a right edge at 1080.6 passes on a
    // screen 1080 wide and one at 1082 fails.
    bool Inside(const Box& other) const {
        return Min.x >= other.Min.x - 1.0f && Min.y >= other.Min.y - 1.0f &&
               Max.x <= other.Max.x + 1.0f && Max.y <= other.Max.y + 1.0f;
    }
};

// Lets a failed check print the box's name and corners.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << box.What << " (" << box.Min.x << ", " << box.Min.y << ")-(" << box.Max.x << ", "
               << box.Max.y << ")";
}

std::string DataFolder() {
    return FindDataFolder();
}

// The shipped level with the most cells (the most rows among equals).
GameData LargestShippedBoard() {
    const LevelCatalogue catalogue = LoadLevelCatalogue(DataFolder() + "/Levels");
    EXPECT_TRUE(catalogue.Errors.empty());
    std::string best;
    std::string bestText;
    // Starting below zero lets the first level that parses become the best so far.
    int64_t bestCells = -1;
    int32_t bestRows = -1;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            LevelParseResult parsed = LevelsManager::LoadMetadata(files.LevelText.Text);
            if (!parsed.IsOk()) {
                continue;
            }
            const LevelMetadata& level = parsed.GetMetadata();
            // One factor is widened before the multiplication, so the product is formed in 64
            // bits.
            const int64_t cells = int64_t{level.GridXSize} * level.GridYSize;
            // Between 8 columns by 6 rows and 6 by 8, both 48 cells, the one with 8 rows wins. On
            // a full tie the level met first is kept.
            if (cells > bestCells || (cells == bestCells && level.GridYSize > bestRows)) {
                bestCells = cells;
                bestRows = level.GridYSize;
                best = files.LevelText.Name;
                bestText = files.LevelText.Text;
            }
        }
    }
    return SingleLevelGameData(DataFolder(), best, bestText);
}

// A level as large as the largest shipped board whose two reds meet in one
// swipe; their end cells lie in opposite corners, so the picture spans the
// whole grid.
GameData QuickWinOnTheLargestBoard(int32_t& gridXSize, int32_t& gridYSize) {
    const GameData largest = LargestShippedBoard();
    // The largest board comes back as game data holding a single level, so the first entry of the
    // first group is that level, and parsing its text again yields the size.
    LevelParseResult parsed = LevelsManager::LoadMetadata(
        largest.Catalogue.Groups.front().LevelMetas.front().LevelText.Text);
    gridXSize = parsed.GetMetadata().GridXSize;
    gridYSize = parsed.GetMetadata().GridYSize;
    constexpr uint32_t Red = 0xFF0000FFu;
    // Grids are indexed by column and then row, and a zero leaves the cell empty. The two reds
    // start side by side in the first row, so the board must have at least two columns.
    LevelGrid start(static_cast<size_t>(gridXSize),
                    std::vector<uint32_t>(static_cast<size_t>(gridYSize), 0));
    LevelGrid end = start;
    start[0][0] = Red;
    start[1][0] = Red;
    end[0][0] = Red;
    end[static_cast<size_t>(gridXSize - 1)][static_cast<size_t>(gridYSize - 1)] = Red;
    return SingleLevelGameData(DataFolder(), "QuickWin.txt",
                               LevelsManager::GetLevelDataString(gridXSize, gridYSize, start, end,
                                                                 1,
                                                                 std::vector<ColorMixingRule>{}));
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    // The store is declared before the game built on it, so it is destroyed after it. It also
    // lives through repeated Start calls in one test, so what one game saved is there for the
    // next.
    MemorySettingsStore Store;
    std::unique_ptr<HeadlessGame> Game;

    // The first-play flag is stored before the game is built. Passing true merely leaves it unset
    // and does not clear a flag stored earlier in the same test. The popup is closed and half a
    // second played so that the measurements see the level in play and at rest.
    void Start(const GameData& data, Size size, bool firstPlay) {
        if (!firstPlay) {
            Store.SetInt(std::string(Constants::PPNUXFinished), 1);
        }
        // The new game is built before the assignment destroys the previous one, so for a moment
        // both exist over the same store.
        Game = std::make_unique<HeadlessGame>(Store, data, 60, 1);
        Game->GetScene().GetScreen().Resize(size.Width, size.Height);
        Game->StartLevel();
        Game->CloseRulesPopup();
        Game->RunSeconds(0.5f);
    }

    const Camera& GetCamera() const { return *Game->GetRefs().MainCamera; }

    // Drops the depth and keeps the pixel position, which is all the boxes compare.
    Vec2 Project(Vec3 world) const {
        const Vec3 screen = GetCamera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A box around a world box's eight corners on the screen.
    Box ProjectBox(const std::string& what, Vec3 centre, Vec3 half, float height) const {
        Box box{what};
        // All eight corners are needed, since which of them ends up outermost on the screen
        // depends on the camera. The height is measured upwards from the centre point, so half.y
        // plays no part.
        for (const float x : {-half.x, half.x}) {
            for (const float y : {0.0f, height}) {
                for (const float z : {-half.z, half.z}) {
                    box.Add(Project(centre + Vec3{x, y, z}));
                }
            }
        }
        return box;
    }

    // Each cell that holds rings, and each destination's stand and count.
    std::vector<Box> BoardBoxes() const {
        std::vector<Box> boxes;
        const RingsGridManager& board = *Game->GetBoard();
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
                // Empty cells add no box, so the checks concern the rings and not the bare grid.
                if (board.GetOccupiedGridCell(x, y) != nullptr) {
                    boxes.push_back(
                        ProjectBox("cell " + std::to_string(x) + "," + std::to_string(y),
                                   board.GetGridCellWorldPos(x, y), {0.47f, 0.0f, 0.47f}, 0.25f));
                }
            }
        }
        for (const auto& [colour, destination] :
             Game->GetRefs().Hub->AllDestinationsMgr->Destinations) {
            const SceneNode& node = destination->GetNode();
            // The stand and the count are looked up separately, and a destination lacking one of
            // them still contributes the other.
            if (const SceneNode* stand = node.Find("Stand")) {
                boxes.push_back(
                    ProjectBox("stand", stand->GetPosition(), {0.5f, 0.0f, 0.5f}, 0.45f));
            }
            if (const SceneNode* count = node.Find("Count")) {
                boxes.push_back(WorldUiBox("count", *count));
            }
        }
        return boxes;
    }

    // For UI placed in the world. All four corners go through the camera, because a rectangle seen
    // at an angle is no longer upright on the screen and two opposite corners might not reach its
    // full extent.
    Box WorldUiBox(const std::string& what, const SceneNode& node) const {
        const UIPlacement placement = PlaceWorldElement(node);
        Box box{what};
        for (const Vec2 corner :
             {placement.Min, placement.Max, Vec2{placement.Min.x, placement.Max.y},
              Vec2{placement.Max.x, placement.Min.y}}) {
            box.Add(Project(placement.Point(corner)));
        }
        return box;
    }

    // What the player reads or presses on the canvas: every visible image and
    // text, but the screen-wide panels and what is named in `ignored`. A part
    // inside what it belongs to (a caption on its button) counts as one with
    // it unless `parts` asks for every part.
    std::vector<Box> CanvasBoxes(const std::vector<std::string>& ignored = {},
                                 bool parts = false) const {
        // A local class cannot use the function's variables, so the ignored names and the screen
        // size are handed over as members before the walk starts.
        class Finder : public UIVisitor {
        public:
            const std::vector<std::string>* Ignored = nullptr;
            Vec2 Screen;
            std::vector<std::pair<const SceneNode*, Box>> Found;
            bool Enter(const SceneNode& node, const UIPlacement& placement) override {
                if (std::find(Ignored->begin(), Ignored->end(), node.GetName()) != Ignored->end() ||
                    placement.Alpha <= 0.0f) {
                    return false;
                }
                const auto* image = node.GetComponent<UIImage>();
                const auto* label = node.GetComponent<TextLabel>();
                // A node counts as drawn if it has an enabled image that is not fully transparent
                // or an enabled label with some text. Plain containers are passed over.
                const bool drawn =
                    (image != nullptr && image->IsEnabled() && image->Color.a > 0.0f) ||
                    (label != nullptr && label->IsEnabled() && !label->Text.empty());
                Box box{node.GetName()};
                box.Add(Vec2{placement.Point(placement.Min).x, placement.Point(placement.Min).y});
                box.Add(Vec2{placement.Point(placement.Max).x, placement.Point(placement.Max).y});
                const Vec2 size = box.Max - box.Min;
                // Both sides must reach 95 percent: on 1080 x 1920 that is 1026 by 1824. A bar
                // across the full width but only 300 pixels high is therefore still checked.
                const bool screenWide = size.x >= Screen.x * 0.95f && size.y >= Screen.y * 0.95f;
                if (drawn && !screenWide) {
                    Found.emplace_back(&node, box);
                }
                // Nodes that were not recorded also return true, since a plain container or a
                // screen-wide panel can hold visible parts.
                return true;
            }
        };
        Finder finder;
        finder.Ignored = &ignored;
        finder.Screen = {static_cast<float>(Game->GetScene().GetScreen().Width),
                         static_cast<float>(Game->GetScene().GetScreen().Height)};
        LayOutCanvas(*Game->GetRefs().Hub->MainCanvas, finder);
        std::vector<Box> boxes;
        for (const auto& [node, box] : finder.Found) {
            // This needs the finished list, because any recorded ancestor counts and not just the
            // direct parent. A caption on a drawn button is dropped in favour of the button, while
            // a button on a screen-wide panel stays, as the panel was never recorded.
            const bool inner =
                !parts &&
                std::any_of(finder.Found.begin(), finder.Found.end(), [&](const auto& other) {
                    return other.first != node && node->IsDescendantOf(*other.first);
                });
            if (!inner) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }

    static void ExpectApart(const std::vector<Box>& first, const std::vector<Box>& second) {
        // The same list passed twice is recognised by its address. Each pair is then compared once
        // and no box with itself, so five boxes give ten pairs. A copy of the list would not be
        // recognised, and its boxes would be reported as overlapping themselves.
        const bool same = &first == &second;
        for (size_t i = 0; i < first.size(); ++i) {
            for (size_t j = same ? i + 1 : 0; j < second.size(); ++j) {
                EXPECT_FALSE(first[i].Overlaps(second[j])) << first[i] << " overlaps " << second[j];
            }
        }
    }

    void ExpectOnScreen(const std::vector<Box>& boxes) const {
        // The limit is the whole screen, in the same pixels with the origin at the lower left.
        const Box screen{"screen",
                         {0.0f, 0.0f},
                         {static_cast<float>(Game->GetScene().GetScreen().Width),
                          static_cast<float>(Game->GetScene().GetScreen().Height)}};
        for (const Box& box : boxes) {
            EXPECT_TRUE(box.Inside(screen)) << box << " is off the screen";
        }
    }
};

std::string Named(Size size) {
    return std::to_string(size.Width) + " x " + std::to_string(size.Height);
}

TEST_F(ScreenLayoutTest, InPlayTheHudKeepsClearOfTheLargestBoard) {
    const GameData largest = LargestShippedBoard();
    for (const Size size : PhoneSizes) {
        SCOPED_TRACE(Named(size));
        Start(largest, size, false);
        const std::vector<Box> hud = CanvasBoxes();
        // Without a minimum count an empty list would pass all the checks below.
        ASSERT_GE(hud.size(), 5u); // level number, gear, three buttons
        // The board's boxes are compared with the HUD but not with one another.
        const std::vector<Box> board = BoardBoxes();
        ExpectApart(hud, hud);
        ExpectApart(hud, board);
        ExpectOnScreen(hud);
        ExpectOnScreen(board);
    }
}

// On a board of one row (the first level) and of two (level 6), whose
// bottom row stands lower on the screen.
TEST_F(ScreenLayoutTest, TheFirstPlayGuideSitsBetweenTheBoardAndTheButtons) {
    const std::string folder = DataFolder() + "/Levels";
    for (const std::string level : {"Level_0001.txt", "Level_0006.txt"}) {
        std::string error;
        const auto text = ReadTextFile(folder + "/" + level, error);
        ASSERT_TRUE(text) << error;
        for (const Size size : PhoneSizes) {
            SCOPED_TRACE(level + " at " + Named(size));
            Start(SingleLevelGameData(DataFolder(), level, *text), size, true);
            ASSERT_TRUE(Game->GetRefs().Hub->NUXContainer->IsActiveInHierarchy());
            // The hand points at a ring: it is meant to lie on the board.
            const std::vector<Box> hud = CanvasBoxes({"Hand"});
            ExpectApart(hud, hud);
            ExpectApart(hud, BoardBoxes());
            ExpectOnScreen(hud);
        }
    }
    // Drawn before the rules popup's shade, which dims it with the board.
    struct DrawOrder final : UIVisitor {
        std::vector<std::string> Names;
        bool Enter(const SceneNode& node, const UIPlacement&) override {
            Names.push_back(node.GetName());
            return true;
        }
    } order;
    Game->GetRefs().Hub->AllRulesUIMgr->GetNode().SetActive(true);
    Game->GetScene().Find("MainCanvas/RulesBackdrop/Shade")->SetActive(true);
    LayOutCanvas(*Game->GetRefs().Hub->MainCanvas, order);
    const auto at = [&order](const char* name) {
        return std::find(order.Names.begin(), order.Names.end(), name) - order.Names.begin();
    };
    EXPECT_LT(at("FirstPlayGuide"), at("Shade"));
    EXPECT_LT(at("Shade"), static_cast<ptrdiff_t>(order.Names.size()));
}

TEST_F(ScreenLayoutTest, TheLevelCompleteScreenFramesThePicture) {
    int32_t columns = 0;
    int32_t rows = 0;
    const GameData level = QuickWinOnTheLargestBoard(columns, rows);
    for (const Size size : PhoneSizes) {
        SCOPED_TRACE(Named(size));
        Start(level, size, false);
        Game->Swipe(0, 0, {1.0f, 0.0f});
        ASSERT_TRUE(
            Game->RunUntil([this] { return Game->GetState() == GameState::LevelComplete; }));
        Game->RunSeconds(2.0f); // the camera has come to rest over the picture
        const SceneNode* picture = Game->GetScene().Find("TargetPicture/TargetMask");
        ASSERT_NE(picture, nullptr);
        const Box framed = WorldUiBox("picture", *picture);
        // Reward coins fly over everything on their way to the coin panel, and
        // the confetti over the whole screen.
        const std::vector<Box> screen = CanvasBoxes({"LCCoinReward", "Celebration"});
        ASSERT_GE(screen.size(), 3u); // title, next, retry
        ExpectApart(screen, screen);
        ExpectApart(screen, {framed});
        ExpectOnScreen(screen);
        ExpectOnScreen({framed});
    }
}

TEST_F(ScreenLayoutTest, TheRulesPopupIsAsTallAsItsRows) {
    constexpr uint32_t Red = 0xFF0000FFu;
    constexpr uint32_t Blue = 0x0000FFFFu;
    // Two columns of one row: red at x = 0 and blue at x = 1, matching the 2 by 1 size passed
    // below.
    const LevelGrid cells = {{Red}, {Blue}};
    for (const size_t count : {size_t{1}, size_t{3}, size_t{5}}) {
        SCOPED_TRACE(std::to_string(count) + " rules");
        // Distinct rules: the popup shows a repeated one once.
        constexpr uint32_t Mixes[] = {0x00FF00FFu, 0xFFFF00FFu, 0x00FFFFFFu, 0xFF00FFFFu,
                                      0xFFFFFFFFu};
        std::vector<ColorMixingRule> rules;
        for (size_t i = 0; i < count; ++i) {
            // The rules share their two source colours and differ in the result, which is enough
            // to make them distinct. The table of results has five entries, so the count must not
            // exceed five.
            rules.push_back(ColorMixingRule{Red, Blue, Mixes[i]});
        }
        Start(SingleLevelGameData(DataFolder(), "Rules.txt",
                                  LevelsManager::GetLevelDataString(2, 1, cells, cells, 1, rules)),
              {1080, 1920}, false);
        // Start closed the popup, so it is opened again here and given time to settle.
        Game->GetRefs().Hub->InGameHUDMgr->ShowRulesUIPanel();
        Game->RunSeconds(0.5f);
        // Every part is asked for, because the swatches and names lie inside the card and would
        // otherwise be merged into it.
        const std::vector<Box> parts = CanvasBoxes({}, true);
        const auto card = std::find_if(parts.begin(), parts.end(),
                                       [](const Box& box) { return box.What == "RulesPopup"; });
        ASSERT_NE(card, parts.end());
        // Every row inside the card, and no more than a margin of card below the last.
        float lowest = std::numeric_limits<float>::max();
        size_t rows = 0;
        for (const Box& box : parts) {
            if (box.What == "Swatch" || box.What == "Name") {
                EXPECT_TRUE(box.Inside(*card)) << box;
                lowest = std::min(lowest, box.Min.y);
                // A rule shows three swatches, two sources and a result, so three rules give nine.
                // Names help to find the lowest edge but are not counted.
                rows += box.What == "Swatch" ? 1 : 0;
            }
        }
        EXPECT_EQ(rows, count * 3);
        // With the origin at the bottom, the gap is the lowest part's bottom edge minus the
        // card's: if the last row ends at 500, the card's edge must lie above 380.
        EXPECT_LT(lowest - card->Min.y, 120.0f) << "the card runs on below its rows";
    }
}

} // namespace
} // namespace tintrove
