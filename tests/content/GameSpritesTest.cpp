// Every sprite the game scene names, on its screens, in its templates and in
// the settings' toggle states, carries its built-in image, so nothing shows as
// a plain rectangle by accident.
#include "content/GameSprites.h"

#include "content/GameTemplates.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(GameSpritesTest, EveryNamedSpriteInTheSceneCarriesItsImage) {
    const std::string dataFolder = std::string(TINTROVE_SOURCE_DIR) + "/data";
    std::string error;
    const auto text = ReadTextFile(dataFolder + "/Levels/Level_0002.txt", error);
    ASSERT_TRUE(text) << error;
    MemorySettingsStore store;
    HeadlessGame game(store, SingleLevelGameData(dataFolder, "Level_0002.txt", *text), 60, 1);
    game.StartLevel(); // fills the rules popup with its rows
    Scene& scene = game.GetScene();
    MakeFlyingCoinTemplate().Build(scene.CreateNode("FlyingCoin"));

    std::set<std::string> named;
    std::vector<Sprite> used;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        for (const UIImage* image : scene.GetRoot(i).GetComponentsInChildren<UIImage>(true)) {
            // Level pictures come from files and the mask from a texture.
            if (!image->Image.Name.empty() && image->Image.Path.empty() &&
                image->Image.Texture == nullptr) {
                named.insert(image->Image.Name);
                used.push_back(image->Image);
            }
        }
    }
    const SettingsManager& settings = *game.GetRefs().Hub->SettingsMgr;
    auto addStates = [&](const auto& states) {
        for (const Sprite& sprite : states) {
            named.insert(sprite.Name);
            used.push_back(sprite);
        }
    };
    addStates(settings.MusicSprites);
    addStates(settings.SFXSprites);
    addStates(settings.VibrateSprites);
    addStates(settings.Vibrate2Sprites);
    addStates(settings.SymbolsSprites);

    for (const char* expected : {SpriteNames::Hand, SpriteNames::Gear, SpriteNames::RingSwatch,
                                 SpriteNames::PopupCard, SpriteNames::Coin, SpriteNames::Star}) {
        EXPECT_TRUE(named.contains(expected)) << expected << " is no longer used";
    }
    for (const Sprite& sprite : used) {
        ASSERT_NE(sprite.Image, nullptr) << sprite.Name << " carries no image";
        EXPECT_FALSE(sprite.Image->IsEmpty()) << sprite.Name;
        EXPECT_EQ(sprite.Image, GameSprites().at(sprite.Name).Image) << sprite.Name;
        // A nine-slice border must leave a middle to stretch.
        EXPECT_LE(sprite.Border * 2.0f, static_cast<float>(sprite.Image->Width)) << sprite.Name;
        EXPECT_LE(sprite.Border * 2.0f, static_cast<float>(sprite.Image->Height)) << sprite.Name;
    }
}

} // namespace
} // namespace tintrove
