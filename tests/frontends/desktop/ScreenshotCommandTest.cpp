// The screenshot command run as a player's tool would: the shipped levels drawn
// offscreen show a ring of each start colour where its cell projects, and bad
// arguments or a missing GL or display give one clear line and a non-zero exit.
#include "frontends/desktop/ScreenshotCommand.h"

#include "ScreenshotTestSupport.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "cli/ReplayScript.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "frontends/desktop/ListenCommand.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"
#include "platform/parts/Camera.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace tintrove {
namespace {

using namespace screenshots;

// Where each cell's top ring is drawn, from the same game at the same size.
std::vector<RingSpot> ExpectedRings(int32_t level) {
    // The game is built with no actions, so the board is read at its start position. SameGame
    // resizes its screen to 540 x 960, the size of the shot, so the projected points can be used
    // as pixels of the picture.
    SameGame game(level, {});
    std::vector<RingSpot> spots;
    const RingsGridManager* board = game->GetBoard();
    const Camera* camera = game->GetRefs().MainCamera.Get();
    // An empty result is not taken as a pass: the caller asserts that there are spots before it
    // compares colours.
    if (board == nullptr || camera == nullptr) {
        return spots;
    }
    for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
        for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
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
            // The samples are offsets from the ring's centre, 0.33 to a side or towards the viewer
            // (negative z) and 0.06 up, so that they land on its body and not on its middle.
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

class ScreenshotCommandTest : public ScreenshotTest {};

TEST_F(ScreenshotCommandTest, BoardShowsEachStartRingAtItsCell) {
    // GTEST_SKIP and the ASSERT macros return from the test body, so the first level that skips or
    // fails them ends the whole loop, not just its own turn.
    for (const int32_t level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Levels with rules open their popup at the start; the player closes it.
        const RunResult result = Run({"--screenshot", "{dir}/shot.png", "--size", "540x960",
                                      "--level", std::to_string(level), "close-rules", "wait:0.5"});
        // Both the exit code and the text must match. A failure with code 1 for another reason,
        // such as a file that cannot be written, goes on to the assertion below and fails there.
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
                // Projected points count y from the bottom and picture rows count from the top, so
                // y is flipped: at.y = 200 gives row 960 - 1 - 200 = 759.
                const auto py = Height - 1 - static_cast<int32_t>(std::lround(at.y));
                // Checked before GetPixel, so a ring projected off the picture fails here and is
                // not read out of range.
                ASSERT_TRUE(px >= 0 && px < Width && py >= 0 && py < Height);
                matching += Resembles(image->GetPixel(px, py), spot.Color) ? 1 : 0;
            }
            // Two of the three samples are enough, so one may fall on a highlight or under
            // something else without failing the ring.
            EXPECT_GE(matching, 2)
                << "ring colour " << int(spot.Color.r) << "," << int(spot.Color.g) << ","
                << int(spot.Color.b) << " not at its cell";
        }
    }
}

TEST_F(ScreenshotCommandTest, RulesPopupShowsItsCardWithTheColourNames) {
    // Level 2 has a rule, so its popup opens as the level starts.
    const std::vector<std::string> actions = {"wait:1"};
    bool skipped = false;
    const std::optional<PixelImage> image = Shoot(2, actions, skipped);
    if (skipped) {
        GTEST_SKIP() << "no OpenGL ES here";
    }
    ASSERT_TRUE(image);
    // The same actions go to the command and to this game, so the layout asked about below is the
    // one in the picture.
    SameGame game(2, actions);
    const SceneNode* popup = game->GetScene().Find("MainCanvas/RulesPopup");
    ASSERT_TRUE(popup != nullptr && popup->IsActiveInHierarchy());
    RectFinder finder;
    // The walk calls RectFinder::Enter, which stores a screen rectangle per node. It has to come
    // before the lookups in Rects, where at() throws for a node that was not laid out.
    LayOutCanvas(*game->GetRefs().Hub->MainCanvas, finder);
    const auto card = finder.Rects.at(popup);
    EXPECT_TRUE(Contains(card, {Width * 0.5f, Height * 0.5f})) << "the card is not centred";

    // Where none of its drawn parts lie, the card shows its own colour.
    const Vec2 size = card.second - card.first;
    int bare = 0;
    int cardColoured = 0;
    // Steps 1 to 9 of ten give 81 points and keep off the card's edges: on a card 400 pixels wide
    // the first column is 40 pixels in.
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            const Vec2 at = card.first + Vec2{size.x * i / 10.0f, size.y * j / 10.0f};
            // Passing the popup limits the search to nodes below it. The popup's own node does not
            // count as cover, nor does the rest of the canvas, such as the HUD.
            const bool covered = Covered(finder, at, popup);
            if (covered) {
                continue;
            }
            ++bare;
            const Rgba32 pixel = PixelAt(*image, at).value_or(Rgba32{});
            // The card's colour is a warm near-white, so blue has the lowest bound: (250, 245,
            // 230) counts and a mid grey does not.
            cardColoured += pixel.r > 235 && pixel.g > 230 && pixel.b > 215 ? 1 : 0;
        }
    }
    // Enough bare points must remain for the share below to mean something. That share is in whole
    // numbers: with 25 bare points, 25 * 9 / 10 asks for 22.
    ASSERT_GE(bare, 20);
    EXPECT_GE(cardColoured, bare * 9 / 10);

    // Each colour's name is dark letters on the card: some dark pixels, far
    // from a filled box.
    int names = 0;
    for (const TextLabel* label : popup->GetComponentsInChildren<TextLabel>()) {
        // A label without text has no letters to find and would fail the dark-pixel check below.
        if (label->GetNode().GetName() != "Name" || label->Text.empty()) {
            continue;
        }
        ++names;
        const auto rect = finder.Rects.at(&label->GetNode());
        int dark = 0;
        int all = 0;
        for (float y = rect.first.y; y < rect.second.y; y += 1.0f) {
            for (float x = rect.first.x; x < rect.second.x; x += 1.0f) {
                // A point off the screen reads as white, so it adds to the total but never to the
                // dark pixels.
                const Rgba32 pixel = PixelAt(*image, {x, y}).value_or(Rgba32{255, 255, 255, 255});
                // The brightest channel is tested, so a strong colour such as (200, 30, 30) is not
                // taken for dark ink.
                dark += std::max({pixel.r, pixel.g, pixel.b}) < 120 ? 1 : 0;
                ++all;
            }
        }
        // The two bounds catch opposite failures: a blank label has too few dark pixels, a solid
        // block too many. A label of 100 x 24 pixels must have at least 20 dark ones and fewer
        // than 800.
        EXPECT_GE(dark, 20) << label->Text << " is not drawn";
        EXPECT_LT(dark, all / 3) << label->Text << " is not letters";
    }
    EXPECT_GE(names, 3);
}

TEST_F(ScreenshotCommandTest, AWonLevelShowsItsWholePictureOnTheBoard) {
    // One swipe wins level 1, which the state check below confirms in the game played beside it.
    // The wait is in both runs, so picture and game are compared at the same moment.
    const std::vector<std::string> actions = {"0,0:R", "wait:6"};
    bool skipped = false;
    const std::optional<PixelImage> image = Shoot(1, actions, skipped);
    if (skipped) {
        GTEST_SKIP() << "no OpenGL ES here";
    }
    ASSERT_TRUE(image);
    SameGame game(1, actions);
    ASSERT_EQ(game->GetState(), GameState::LevelComplete);
    const SceneNode* node = game->GetScene().Find("TargetPicture/TargetMask/TargetImage");
    ASSERT_NE(node, nullptr);
    std::string error;
    // The file is the one the node itself names, so the test needs no picture path of its own.
    const std::optional<PixelImage> picture =
        LoadPng(node->GetComponent<UIImage>()->Image.Path, error);
    ASSERT_TRUE(picture) << error;
    const Camera& camera = *game->GetRefs().MainCamera;
    // This element stands in the world, not on the canvas: its placement gives world points, which
    // the camera must still project. The canvas rectangles from RectFinder are already in screen
    // pixels.
    const UIPlacement placement = PlaceWorldElement(*node);
    const Vec2 size = placement.GetSize();
    RectFinder finder;
    LayOutCanvas(*game->GetRefs().Hub->MainCanvas, finder);

    // Points across the picture, each compared with where the board shows it
    // unless the level-complete screen covers it there.
    int samples = 0;
    int matching = 0;
    // A fine grid: the picture's transparent surround and the level-complete
    // screen leave only part of it to compare.
    constexpr int Grid = 24;
    for (int i = 0; i < Grid; ++i) {
        for (int j = 0; j < Grid; ++j) {
            // The half step samples the middle of each grid square, so u runs from about 0.02 to
            // 0.98 and the texel index stays inside the picture: 512 pixels wide gives columns 10
            // to 501.
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(Grid);
            const float v =
                (static_cast<float>(j) + 0.5f) / static_cast<float>(Grid); // from the top row
            const Rgba32 texel =
                picture->GetPixel(static_cast<int32_t>(u * static_cast<float>(picture->Width)),
                                  static_cast<int32_t>(v * static_cast<float>(picture->Height)));
            // A texel that is not opaque lets what lies behind show through, so its colour cannot
            // be expected on the screen.
            if (texel.a < 250) {
                continue;
            }
            // v counts down from the picture's top while the placement's y counts up, hence Max.y
            // minus the step: v = 0.25 lies three quarters of the way up.
            const Vec3 world =
                placement.Point({placement.Min.x + u * size.x, placement.Max.y - v * size.y});
            const Vec3 screen = camera.WorldToScreenPoint(world);
            const std::optional<Rgba32> pixel = PixelAt(*image, {screen.x, screen.y});
            // This comes before the cover check, so an opaque point must be on the screen even
            // where the level-complete screen hides it.
            ASSERT_TRUE(pixel) << "the picture is off the screen";
            if (Covered(finder, {screen.x, screen.y})) {
                continue;
            }
            ++samples;
            matching += Resembles(*pixel, texel) ? 1 : 0;
        }
    }
    // Of the 576 grid points at least 30 must be opaque and uncovered. Four fifths of those must
    // match, 24 of 30, which leaves room for edges and gloss.
    ASSERT_GE(samples, 30);
    EXPECT_GE(matching, samples * 4 / 5);
}

TEST_F(ScreenshotCommandTest, BadInputGivesOneClearLine) {
    // Exit code 2 stands for arguments refused before drawing, 1 for work that failed. Says is a
    // fragment looked for in the error output, with {dir} filled in by InDir.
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
        {"a swipe the rules popup would swallow",
         {"--screenshot", "{dir}/a.png", "--level", "4", "0,0:R"},
         2,
         "tintrove: --screenshot: level 4: action 1 (0,0:R): the rules popup covers the board: "
         "close it first with close-rules"},
        {"unwritable file",
         {"--screenshot", "{dir}/missing/a.png"},
         1,
         "tintrove: --screenshot: {dir}/missing/a.png: cannot write: No such file or directory\n"},
        {"unknown play option",
         {"--ads-demo", "--fast"},
         2,
         "tintrove: bad arguments: unknown option --fast\nusage: tintrove "},
        {"play folder missing", {"--ads-demo", "--data-dir"}, 2, "--data-dir needs one folder"},
        {"no frames",
         {"--frames", "0"},
         2,
         "tintrove: bad arguments: --frames needs a whole number from 1\nusage: tintrove "},
        {"unknown option", {"--bogus"}, 2, "tintrove: bad arguments: unknown option --bogus\n"},
        {"unknown command", {"bogus"}, 2, "tintrove: bad arguments: unknown command bogus\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult result = Run(c.Args);
        // Rows that expect code 2 are checked even without GL. A continue, unlike GTEST_SKIP, lets
        // the rows after this one still run.
        if (c.ExitCode == 1 && result.Err.find("OpenGL ES") != std::string::npos) {
            continue; // no GL here: the write is never reached
        }
        // EXPECT rather than ASSERT, so one wrong row does not hide the results of the others.
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
        EXPECT_NE(result.Err.find(InDir(c.Says, Dir)), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

// The help shows every option of --screenshot and --listen, as their own
// usage lines have them.
TEST_F(ScreenshotCommandTest, TheHelpShowsEveryOptionOfTheDrawingCommands) {
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    for (const std::string_view usage : {ScreenshotCommand::Usage, ListenCommand::Usage}) {
        // Where the usage text has no line break, find gives npos and substr keeps the whole text.
        const std::string_view line = usage.substr(0, usage.find('\n'));
        // Cuts the first seven characters, so the text must begin with "usage: ". What is left is
        // searched for word for word in the help, so the two must be changed together.
        const std::string_view synopsis = line.substr(std::string_view("usage: ").size());
        EXPECT_NE(help.Out.find(synopsis), std::string::npos) << synopsis << "\n" << help.Out;
    }
    EXPECT_NE(help.Out.find("tap:UI_PATH"), std::string::npos);
}

TEST_F(ScreenshotCommandTest, NoGlOrDisplayIsAClearErrorNotACrash) {
    // Mesa with no driver to load has no GL at all.
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
    RunResult result = Run({"--screenshot", "{dir}/a.png"});
    // Unset straight after the run, so later runs in this process do not inherit the broken driver
    // path.
    unsetenv("LIBGL_DRIVERS_PATH");
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_NE(result.Err.find("tintrove: --screenshot: cannot draw: "), std::string::npos)
        << result.Err;
    // A failed draw must not leave a file that a tool could take for a screenshot.
    EXPECT_FALSE(fs::exists(Dir / "a.png"));

    // The value is copied into a string because the pointer from getenv may not outlive the
    // unsetenv below.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    // A window could be opened through X11 or Wayland, so both variables have to be gone for there
    // to be no display.
    unsetenv("WAYLAND_DISPLAY");
    result = Run({"--data-dir", "{dir}/data"});
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    // The whole error output is compared, not a fragment, so one more line from a library would
    // fail this.
    EXPECT_EQ(result.Err, "tintrove: cannot open a window: no display (set DISPLAY, or run under "
                          "xvfb-run)\n");
}

} // namespace
} // namespace tintrove
