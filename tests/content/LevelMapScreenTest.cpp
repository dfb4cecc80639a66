// The level map on the shipped game, tapped as a player taps it: every level
// in play order with the stored progress (a cleared level shows its picture,
// and the map counts the levels cleared), and a cleared level played again
// without losing progress.
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "flow/LevelMapUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

// A bare pointer, so each path built from it wraps it in std::string first; adding two C strings
// would not compile.
constexpr const char* Map = "MainCanvas/LevelMap";

GameData ShippedData() {
    return LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
}

// An absent node reads as empty text, so an expected "" passes for a missing label and a blank one
// alike. A node that is found must carry a TextLabel.
std::string TileText(const Scene& scene, int tile, const char* part) {
    const SceneNode* node =
        scene.Find(std::string(Map) + "/Grid/Tile" + std::to_string(tile) + "/" + part);
    return node != nullptr ? node->GetComponent<TextLabel>()->Text : "";
}

// A node under a hidden parent counts as hidden too, whatever its own active flag says.
bool IsShown(const Scene& scene, const std::string& path) {
    const SceneNode* node = scene.Find(path);
    return node != nullptr && node->IsActiveInHierarchy();
}

TEST(LevelMapScreenTest, ListsEveryLevelInPlayOrderWithTheStoredProgress) {
    const GameData data = ShippedData();
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    MemorySettingsStore store;
    store.SetInt("pp_levels_cleared", 30);
    // The number in the key counts from zero: this best of 7 is expected on the tile numbered 3.
    store.SetInt("pp_level_2_best", 7);
    store.SetInt("pp_level_29_best", 12); // won once before, and being played again
    HeadlessGame game(store, data, 60, 1);
    Scene& scene = game.GetScene();
    game.GetDriver().RunFrames(1);
    ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Levels"));
    ASSERT_TRUE(IsShown(scene, Map));

    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    ASSERT_EQ(levels.LevelMetas.size(), 77u);
    EXPECT_EQ(scene.Find(std::string(Map) + "/Progress")->GetComponent<TextLabel>()->Text,
              "30 of 77 cleared");
    EXPECT_NEAR(
        scene.Find(std::string(Map) + "/ProgressBar/Fill")->GetComponent<UIImage>()->FillAmount,
        30.0f / 77.0f, 1e-5f);
    // The map opens on the page of the level reached.
    EXPECT_EQ(TileText(scene, 10, "Number"), "31");
    // Thirty cleared levels open the map on its second page, so the walk first goes back to where
    // PrevPage is hidden. Counting from any other page would give every tile the wrong level
    // index.
    while (IsShown(scene, std::string(Map) + "/PrevPage")) {
        ASSERT_TRUE(game.Tap(std::string(Map) + "/PrevPage"));
    }

    std::vector<std::string> numbers;
    // The loop has no bound of its own: it ends at the page with no NextPage, or when a tap fails.
    for (int page = 0;; ++page) {
        for (int tile = 0; tile < 20; ++tile) {
            // The last page holds 17 levels (77 - 3 * 20). Its spare tiles are skipped before they
            // can advance the level count.
            if (!IsShown(scene, std::string(Map) + "/Grid/Tile" + std::to_string(tile))) {
                continue;
            }
            // Taken before the push, so it is the zero-based level across all pages: tile 5 of the
            // second page is level 25, numbered 26.
            const size_t level = numbers.size();
            numbers.push_back(TileText(scene, tile, "Number"));
            SCOPED_TRACE("level " + numbers.back());
            // Only the two levels with a stored best show one, and the level reached offers Play.
            // Cleared levels without a best stay blank, as do locked ones.
            const std::string result = level == 2    ? "Best 7"
                                       : level == 29 ? "Best 12"
                                       : level == 30 ? "Play"
                                                     : "";
            EXPECT_EQ(TileText(scene, tile, "Result"), result);
            const SceneNode* tileNode =
                scene.Find(std::string(Map) + "/Grid/Tile" + std::to_string(tile));
            // Its own picture on a cleared level's tile, none on the others.
            const SceneNode& picture = *tileNode->Find("Picture");
            // The node is dereferenced on locked tiles too, so a tile without a picture must keep
            // the node switched off, not lack it.
            EXPECT_EQ(picture.IsActiveInHierarchy(), level < 30);
            if (level < 30) {
                EXPECT_EQ(picture.GetComponent<UIImage>()->Image.Name,
                          levels.LevelMetas[level].TargetSprite.Name);
            }
            // One more tile than the cleared ones can be pressed: levels 0 to 29 are cleared and
            // 30 is the next to play.
            EXPECT_EQ(tileNode->GetComponent<Button>()->Interactable, level <= 30);
        }
        if (!IsShown(scene, std::string(Map) + "/NextPage")) {
            EXPECT_EQ(scene.Find(std::string(Map) + "/Page")->GetComponent<TextLabel>()->Text,
                      std::to_string(page + 1) + " / 4");
            break;
        }
        ASSERT_TRUE(game.Tap(std::string(Map) + "/NextPage"));
    }
    // Stops here if a tile was missed or listed twice, before the numbers are compared one by one.
    ASSERT_EQ(numbers.size(), 77u);
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], std::to_string(i + 1));
    }

    // A locked level stays locked when tapped; Back returns to the menu.
    ASSERT_TRUE(game.Tap(std::string(Map) + "/Grid/Tile16")); // level 77
    // The tap itself succeeds on a locked tile, so it is the map staying up that shows no level
    // was started.
    EXPECT_TRUE(IsShown(scene, Map));
    ASSERT_TRUE(game.Tap(std::string(Map) + "/Back"));
    EXPECT_TRUE(IsShown(scene, "MainCanvas/MainMenu"));
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 30);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

TEST(LevelMapScreenTest, AClearedLevelPlayedAgainKeepsProgressAndNextReturnsToTheLevelReached) {
    const GameData data = ShippedData();
    MemorySettingsStore store;
    store.SetInt("pp_levels_cleared", 10);
    store.SetInt("pp_nux_finished", 1);
    HeadlessGame game(store, data, 60, 1);
    Scene& scene = game.GetScene();
    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    game.GetDriver().RunFrames(1);
    ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Levels"));
    // With ten levels cleared the level reached is still on the first page, so Tile0 is the first
    // level without any paging.
    ASSERT_TRUE(game.Tap(std::string(Map) + "/Grid/Tile0"));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    EXPECT_EQ(levels.GetCurLevelIdx(), 0);
    EXPECT_EQ(scene.Find("MainCanvas/InGameHUD/LevelText")->GetComponent<TextLabel>()->Text, "1");

    game.RunUntilRest();
    game.Swipe(0, 0, {1.0f, 0.0f}); // the first level's two reds meet
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::LevelComplete; }));
    // Winning level index 0 must not pull the count down to 1; only the level's own best is new.
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 10);
    // The default of -1 tells a best that was never stored from a real one. One swipe wins the
    // level, hence 1.
    EXPECT_EQ(store.GetInt("pp_level_cat.Level_0001_best", -1), 1);

    Button& next = *scene.Find("MainCanvas/LevelComplete/Next")->GetComponent<Button>();
    game.RunSeconds(3.0f);
    // Where stars are built in, the button takes presses only after they have landed, so the click
    // waits for it.
    ASSERT_TRUE(game.RunUntil([&] { return next.Interactable; }));
    next.Click();
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    // Next leads to the level reached, index 10 and shown as 11, and not to index 1, which follows
    // the level just replayed.
    EXPECT_EQ(levels.GetCurLevelIdx(), 10);
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 10);
    EXPECT_EQ(scene.Find("MainCanvas/InGameHUD/LevelText")->GetComponent<TextLabel>()->Text, "11");
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

// The screen rectangle of a shown UI node.
struct Box {
    // Corners in screen pixels, with Min no greater than Max on either axis; the overlap check
    // relies on that order.
    Vec2 Min;
    Vec2 Max;
    std::string Name;
};

// A node with no placement fails the test by name but does not end it: gtest's ASSERT macros need
// a void function, and this one returns a value.
Box BoxOf(const Canvas& canvas, const SceneNode& node, const std::string& name) {
    const std::optional<UIPlacement> placed = FindPlacement(canvas, node);
    EXPECT_TRUE(placed.has_value()) << name;
    if (!placed) {
        // An empty box at the origin, which counts as apart from every box on the screen, so one
        // missing node does not set off a string of overlap failures.
        return {{}, {}, name};
    }
    // Two opposite corners are mapped to the screen. They may come out in either order on an axis,
    // so the result is sorted with min and max.
    const Vec3 a = placed->Point(placed->Min);
    const Vec3 b = placed->Point(placed->Max);
    return {
        {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, name};
}

TEST(LevelMapScreenTest, NothingOverlapsOnPhoneScreensWithOrWithoutANotch) {
    const GameData data = ShippedData();
    struct Size {
        int32_t Width, Height;
    };
    // Each size is played with and without a notch, eight runs in all, each with its own store and
    // game so nothing carries over.
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1170, 2532}, Size{720, 1280}}) {
        for (const bool notch : {false, true}) {
            SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                         (notch ? " with a notch" : ""));
            MemorySettingsStore store;
            // Level index 25 lies on the second of four pages, a full one with pages on both
            // sides, so both page buttons and all twenty tiles are in use.
            store.SetInt("pp_levels_cleared", 25);
            HeadlessGame game(store, data, 60, 1);
            Scene& scene = game.GetScene();
            scene.GetScreen().Resize(size.Width, size.Height);
            if (notch) {
                // Takes the top 5 percent out of the safe area: on a 960 pixel screen 912 remain
                // and 48 are lost.
                scene.GetScreen().SafeArea.Height = static_cast<float>(size.Height) * 0.95f;
            }
            game.GetDriver().RunFrames(1);
            ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Levels"));
            // The map gets a frame at this size before its boxes are read.
            game.GetDriver().RunFrames(1);
            const Canvas& canvas = *game.GetRefs().Hub->MainCanvas;

            std::vector<Box> boxes;
            for (const char* part : {"Title", "Back", "PrevPage", "NextPage", "Page"}) {
                boxes.push_back(BoxOf(canvas, *scene.Find(std::string(Map) + "/" + part), part));
            }
            for (int tile = 0; tile < 20; ++tile) {
                const std::string name = "Tile" + std::to_string(tile);
                boxes.push_back(
                    BoxOf(canvas, *scene.Find(std::string(Map) + "/Grid/" + name), name));
            }
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                // The bound is the whole screen, not the safe area, so a part reaching under the
                // notch is not caught here.
                EXPECT_TRUE(a.Min.x >= 0.0f && a.Min.y >= 0.0f &&
                            a.Max.x <= static_cast<float>(size.Width) &&
                            a.Max.y <= static_cast<float>(size.Height))
                    << a.Name << " leaves the screen";
                // Starting after i compares each pair once and no box with itself: 25 boxes make
                // 300 pairs.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& b = boxes[j];
                    // Two boxes are apart when, on either axis, one ends before the other begins.
                    // Touching edges pass: a box ending at x = 100 is clear of one starting there.
                    const bool apart = a.Max.x <= b.Min.x || b.Max.x <= a.Min.x ||
                                       a.Max.y <= b.Min.y || b.Max.y <= a.Min.y;
                    EXPECT_TRUE(apart) << a.Name << " overlaps " << b.Name;
                }
            }
        }
    }
}

} // namespace
} // namespace tintrove
