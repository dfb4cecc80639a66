// The smallest scene the destinations run in: the hub, the catalogue with a
// level set directly, the spawner with a destination template, the
// destinations and a sound group for the collected stack.
#pragma once

#include "../support/GameTestScene.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tintrove::destinationstest {

using namespace testsupport;

// The base stands a little above the destination's origin, so targets show
// that they are measured from the base and not from the node.
inline constexpr float BaseHeight = 0.05f;

// A level of the given size whose finished picture is `end` ([x][y]).
inline LevelMetadata LevelWithEnd(int32_t gridXSize, int32_t gridYSize, LevelGrid end) {
    LevelMetadata level;
    level.GridXSize = gridXSize;
    level.GridYSize = gridYSize;
    level.StartGridData = LevelGrid(static_cast<size_t>(gridXSize),
                                    std::vector<uint32_t>(static_cast<size_t>(gridYSize), 0));
    level.EndGridData = std::move(end);
    return level;
}

class DestinationsTestScene : public ::testing::Test {
protected:
    Scene TestScene;
    HeadlessDriver Driver{TestScene, 0.01f};
    RefGOManager* Hub = nullptr;
    LevelsManager* Levels = nullptr;
    CustomizationManager* Customization = nullptr;
    AllDestinationsManager* AllDestinations = nullptr;
    AudioSource* CollectedSound = nullptr;

    void SetUp() override {
        TestScene.Build([&](Scene& s) {
            Hub = &s.CreateNode("Hub").AddComponent<RefGOManager>();
            Levels = &AddManager(s, *Hub, "Levels", &RefGOManager::LevelsMgr);
            Customization = &AddManager(s, *Hub, "Customization", &RefGOManager::CustomizationMgr);
            Customization->DestinationGenericTemplate = DestinationTemplate(BaseHeight);
            AllDestinations =
                &AddManager(s, *Hub, "Destinations", &RefGOManager::AllDestinationsMgr);

            auto& audio = AddManager(s, *Hub, "Audio", &RefGOManager::AudioMgr);
            auto clip = std::make_shared<AudioClip>("collected", 100, std::vector<float>(1));
            audio.CollectedCollection =
                &AddSoundGroup(audio.GetNode(), "Collected", &CollectedSound, std::move(clip));
        });
        // The catalogue has no level groups here; the tests hand it its level.
        TestScene.GetLog().Clear();
    }

    void StartLevel(LevelMetadata level) {
        Levels->CurLevelMetadata = std::move(level);
        AllDestinations->StartNewGame();
    }

    // A stack of rings of one colour standing on a cell, bottom ring first.
    std::vector<Ref<RingManager>> MakeStack(uint32_t colour, int count, Vec3 cellPos) {
        std::vector<Ref<RingManager>> stack;
        SceneNode& cell = TestScene.CreateNode("Cell");
        cell.SetPosition(cellPos);
        for (int i = 0; i < count; ++i) {
            SceneNode& node = cell.CreateChild("Ring" + std::to_string(i));
            node.SetLocalPosition(Vec3(0.0f, 0.11f + 0.22f * static_cast<float>(i), 0.0f));
            auto& ring = node.AddComponent<RingManager>();
            ring.Type = colour;
            stack.emplace_back(ring);
        }
        return stack;
    }

    void RunUntil(double time) {
        while (TestScene.GetClock().GetTime() < time) {
            Driver.RunFrames(1);
        }
    }
};

} // namespace tintrove::destinationstest
