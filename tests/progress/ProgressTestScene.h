// A small scene for the star and coin tests: the hub, a one-level catalogue,
// the star and coin managers, a canvas with the coin panel's icon, the flying
// coins' layer and the level-complete screen's three stars and two buttons.
#pragma once

#include "../support/GameTestScene.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "progress/AllCoinsManager.h"
#include "progress/AllStarsManager.h"
#include "progress/LCAllCoinsManager.h"
#include "progress/LCCoinEfxManager.h"
#include "progress/LCStarEfxManager.h"
#include "progress/LCStarsManager.h"

#include <array>
#include <memory>
#include <vector>

namespace tintrove {

// Builds its whole scene in the constructor and runs one frame, so a test starts with managers
// that are already wired and running. The managers find one another through Hub, which is why it
// is created first and why the parts made later are written back into it. The scene has four
// levels, level0.txt to level3.txt. The raw pointers refer to parts that World owns, so they must
// not be used after this object is gone, and the store passed in should outlive it.
class ProgressTestScene {
public:
    Scene World;
    // Takes World, so it has to stay declared below it: members are initialised in the order of
    // their declaration.
    HeadlessDriver Driver{World, 0.01f};
    RefGOManager* Hub = nullptr;
    LevelsManager* LevelsMgr = nullptr;
    AllStarsManager* StarsMgr = nullptr;
    AllCoinsManager* CoinsMgr = nullptr;
    StateAnimator* CoinPanelAnimator = nullptr;
    LCAllCoinsManager* LCCoinsMgr = nullptr;
    LCStarsManager* LCStarsMgr = nullptr;
    // Counted from 0, while StarNumber counts from 1: Stars[0] is star 1.
    std::array<LCStarEfxManager*, 3> Stars{};

    // Gives a recipe and not a node: the function fills in a root each time a coin is made from
    // the template.
    static Template CoinTemplate() {
        return {"Coin", [](SceneNode& root) {
                    root.AddComponent<UIRect>();
                    root.AddComponent<LCCoinEfxManager>();
                }};
    }

    explicit ProgressTestScene(SettingsStore& store) : World(store) {
        World.GetScreen().Resize(1080, 1920);
        // A fixed seed makes the random choices the same in every run.
        World.GetRandom().Seed(7);
        World.Build([&](Scene& s) {
            Hub = &s.CreateNode("Hub").AddComponent<RefGOManager>();
            LevelsMgr = &testsupport::AddManager(s, *Hub, "Levels", &RefGOManager::LevelsMgr);
            // Levels of their own, so that each level index keeps its own stars.
            LevelFilesPerStep group;
            // The file name is what a level's stars are stored under: index 2 is level2.txt, and
            // its stars go to pp_level_cat.level2_stars.
            for (int i = 0; i < 4; ++i) {
                LevelFiles files;
                files.LevelText = {"level" + std::to_string(i) + ".txt",
                                   testsupport::OneColourLevelText(2, 1, 1)};
                group.LevelMetas.push_back(files);
            }
            LevelsMgr->LevelMetasPerStep = {group};
            StarsMgr = &testsupport::AddManager(s, *Hub, "Stars", &RefGOManager::AllStarsMgr);

            SceneNode& canvasNode = s.CreateNode("Canvas");
            canvasNode.AddComponent<UIRect>().Stretch();
            Hub->MainCanvas = &canvasNode.AddComponent<Canvas>();
            SceneNode& panel = canvasNode.CreateChild("CoinsView");
            UIRect& panelRect = panel.AddComponent<UIRect>();
            // Both anchors sit in the same corner, so the panel keeps its own size, and the
            // negative offsets bring it inside the canvas.
            panelRect.AnchorMin = panelRect.AnchorMax = {1.0f, 1.0f};
            panelRect.AnchoredPosition = {-140.0f, -160.0f};
            Hub->CoinImg = &panel.AddComponent<UIImage>();
            Hub->CoinsViewGO = &panel;
            CoinPanelAnimator = &panel.AddComponent<StateAnimator>();

            // Comes after the panel, since its label and animator are parts of that panel.
            CoinsMgr = &testsupport::AddManager(s, *Hub, "Coins", &RefGOManager::AllCoinsMgr);
            CoinsMgr->CoinsText = &panel.CreateChild("Text").AddComponent<TextLabel>();
            CoinsMgr->CoinPanelAnimator = CoinPanelAnimator;

            // Nothing else is placed under this node, because FlyingCoins takes every child of it
            // for a coin in flight.
            SceneNode& flights = canvasNode.CreateChild("Flights");
            flights.AddComponent<UIRect>().Stretch();
            LCCoinsMgr = &flights.AddComponent<LCAllCoinsManager>();
            LCCoinsMgr->RGOM = Hub;
            LCCoinsMgr->LCCoinRewardTemplate = CoinTemplate();
            Hub->LCAllCoinsMgr = LCCoinsMgr;

            SceneNode& screen = canvasNode.CreateChild("LevelComplete");
            screen.AddComponent<UIRect>().Stretch();
            Hub->LCNextLevelBtn = &screen.CreateChild("Next").AddComponent<Button>();
            Hub->LCRetryBtn = &screen.CreateChild("Retry").AddComponent<Button>();
            SceneNode& row = screen.CreateChild("Stars");
            row.AddComponent<UIRect>().Stretch();
            LCStarsMgr = &row.AddComponent<LCStarsManager>();
            LCStarsMgr->RGOM = Hub;
            Hub->LCStarsMgr = LCStarsMgr;
            // The stars stand 300 apart around the middle: k of 0, 1 and 2 gives x of -300, 0 and
            // 300. StarsHighlight is filled in the same order, so its index matches that of Stars.
            for (int32_t k = 0; k < 3; ++k) {
                SceneNode& star = row.CreateChild("Star" + std::to_string(k + 1));
                star.AddComponent<UIRect>().AnchoredPosition = {-300.0f + 300.0f * k, 200.0f};
                star.AddComponent<UIImage>().Color = {1.0f, 0.8f, 0.2f, 1.0f};
                // An empty clip gives the source something to refer to without loading a sound
                // file.
                star.AddComponent<AudioSource>().Clip = std::make_shared<AudioClip>();
                Stars[static_cast<size_t>(k)] = &star.AddComponent<LCStarEfxManager>();
                Stars[static_cast<size_t>(k)]->RGOM = Hub;
                Stars[static_cast<size_t>(k)]->StarNumber = k + 1;
                LCStarsMgr->StarsHighlight.emplace_back(&star);
            }
        });
        // Has to follow Build, as the frame runs the parts that were wired there.
        Driver.RunFrames(1);
    }

    size_t FlyingCoins() const { return LCCoinsMgr->GetNode().GetChildCount(); }
};

} // namespace tintrove
