// The screens' top rows keep clear of a notch: under a cut-out the level
// number and both settings buttons stand as far below the safe area's top as
// they stand below the screen's top on a plain screen, and the bottom row as
// far above the safe area's bottom.
#include "content/GameScene.h"
#include "audio/SoundBank.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UILayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tintrove {
namespace {

constexpr float Top = 141.0f;
constexpr float Bottom = 102.0f;
constexpr int32_t Width = 1170;
constexpr int32_t Height = 2532;

// Each node's top edge below the safe area's top, and its bottom edge above
// the safe area's bottom, in pixels.
std::map<std::string, std::pair<float, float>> Margins(bool notched) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore store;
    Scene scene(store);
    scene.GetScreen().Resize(Width, Height);
    if (notched) {
        scene.GetScreen().SafeArea = {0.0f, Bottom, static_cast<float>(Width),
                                      static_cast<float>(Height) - Top - Bottom};
    }
    BuildGameScene(scene, data, SoundBank::Create());
    HeadlessDriver driver(scene);
    driver.RunFrames(2);
    scene.GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    driver.RunFrames(2);
    const ScreenRect& safe = scene.GetScreen().SafeArea;
    std::map<std::string, std::pair<float, float>> margins;
    for (const char* path :
         {"MainCanvas/MainMenu/SettingsButton", "MainCanvas/InGameHUD/SettingsButton",
          "MainCanvas/InGameHUD/LevelText", "MainCanvas/InGameHUD/ResetPanel"}) {
        const SceneNode* node = scene.Find(path);
        EXPECT_NE(node, nullptr) << path;
        // Placed while hidden too: the menu is hidden once the level starts.
        if (const auto box = node != nullptr ? UILayout::GetScreenRect(*node) : std::nullopt) {
            margins[path] = {safe.Y + safe.Height - box->Max.y, box->Min.y - safe.Y};
        }
    }
    return margins;
}

TEST(HudScreenTest, TheTopAndBottomRowsKeepTheirPlaceInsideTheSafeArea) {
    const auto plain = Margins(false);
    const auto notched = Margins(true);
    ASSERT_EQ(plain.size(), 4u);
    for (const auto& [path, margin] : plain) {
        EXPECT_GT(margin.first, 0.0f) << path;
        EXPECT_GT(margin.second, 0.0f) << path;
        // The safe area is shorter: the canvas keeps its scale, and a row
        // keeps its distance from the edge it stands on.
        const bool top = !path.ends_with("ResetPanel");
        const float kept = top ? notched.at(path).first : notched.at(path).second;
        EXPECT_NEAR(kept, top ? margin.first : margin.second, 1.0f) << path;
    }
}

} // namespace
} // namespace tintrove
