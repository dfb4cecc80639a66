// The screens' top rows keep clear of a notch: under a cut-out the level
// number, both settings buttons and (where the build switches show them) the
// star bar and the moves panel stand 50 UI units lower than on a plain
// screen, and nothing else moves.
#include "content/GameScene.h"
#include "content/SoundBank.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tintrove {
namespace {

struct Placed {
    float Height = 0.0f;
    bool Shown = false;
};

// The anchored heights of the named UI nodes once the HUD has been shown.
std::map<std::string, Placed> TopRowHeights(float safeAreaHeight) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore store;
    Scene scene(store);
    scene.GetScreen().Resize(1170, 2532);
    scene.GetScreen().SafeArea.Height = safeAreaHeight;
    BuildGameScene(scene, data, SoundBank::Create());
    HeadlessDriver driver(scene);
    driver.RunFrames(2);
    scene.GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    driver.RunFrames(2);
    std::map<std::string, Placed> heights;
    for (const char* path :
         {"MainCanvas/MainMenu/SettingsButton", "MainCanvas/InGameHUD/SettingsButton",
          "MainCanvas/InGameHUD/LevelText", "MainCanvas/InGameHUD/StarProgress",
          "MainCanvas/InGameHUD/MovesPanel", "MainCanvas/InGameHUD/ResetPanel"}) {
        const SceneNode* node = scene.Find(path);
        // Found while hidden too: the menu is hidden once the level starts.
        EXPECT_NE(node, nullptr) << path;
        if (node != nullptr) {
            heights[path] = {node->GetComponent<UIRect>()->AnchoredPosition.y,
                             node->IsActiveInHierarchy()};
        }
    }
    return heights;
}

TEST(HudScreenTest, TheTopRowStepsDownBelowANotchOnce) {
    const std::map<std::string, Placed> plain = TopRowHeights(2532.0f);
    const std::map<std::string, Placed> notched = TopRowHeights(2532.0f - 141.0f - 102.0f);
    for (const auto& [path, place] : plain) {
        // The menu's button started while the menu showed; the panels hidden
        // by the build switches have not started at all.
        const bool steps = path.find("SettingsButton") != std::string::npos ||
                           path.ends_with("LevelText") ||
                           (place.Shown && !path.ends_with("ResetPanel"));
        EXPECT_FLOAT_EQ(notched.at(path).Height, place.Height - (steps ? 50.0f : 0.0f)) << path;
    }
}

} // namespace
} // namespace tintrove
