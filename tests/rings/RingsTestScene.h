// The smallest scene the ring pieces run in: a hub wired to the spawner, the
// merge effect and a flip sound group, spawning the shared jelly ring. Tests drive it frame by
// frame with chosen frame lengths.
#pragma once

#include "../support/GameTestScene.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingEfxManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

namespace tintrove {

class RingsTestScene {
public:
    Scene TheScene;
    HeadlessDriver Driver{TheScene};
    RefGOManager* Hub = nullptr;
    CustomizationManager* Customization = nullptr;
    RingEfxManager* RingEfx = nullptr;
    AudioSource* FlipSource = nullptr;

    RingsTestScene() {
        TheScene.GetRandom().Seed(7);
        TheScene.Build([&](Scene& scene) {
            Hub = &scene.CreateNode("Hub").AddComponent<RefGOManager>();
            Customization = &testsupport::AddManager(scene, *Hub, "Customization",
                                                     &RefGOManager::CustomizationMgr);
            Customization->RingJellyTemplate = testsupport::RingTemplate();
            RingEfx = &testsupport::AddManager(scene, *Hub, "RingEfx", &RefGOManager::RingEfxMgr);

            auto& audio = testsupport::AddManager(scene, *Hub, "Audio", &RefGOManager::AudioMgr);
            audio.FlipCollection =
                &testsupport::AddSoundGroup(audio.GetNode(), "Flip", &FlipSource);
        });
    }

    // A spawned ring placed under `parent` at a local position.
    RingManager& AddRing(uint32_t type, SceneNode* parent = nullptr, Vec3 localPos = {}) {
        SceneNode* node = Customization->SpawnRing(type);
        node->SetParent(parent, false);
        node->SetLocalPosition(localPos);
        return *node->GetComponent<RingManager>();
    }

    void RunFrame(float delta) {
        Driver.SetDelta(delta);
        Driver.RunFrames(1);
    }
    void RunFrames(int count, float delta) {
        Driver.SetDelta(delta);
        Driver.RunFrames(count);
    }
    double Now() const { return TheScene.GetClock().GetTime(); }
    int FlipSounds() const { return FlipSource->GetPlayCount(); }
    size_t Haptics(HapticKind kind) {
        size_t count = 0;
        for (HapticKind played : TheScene.GetHaptics().GetPlayed()) {
            count += played == kind ? 1 : 0;
        }
        return count;
    }
};

using testsupport::Green;
using testsupport::Red;
using testsupport::Yellow;

} // namespace tintrove
