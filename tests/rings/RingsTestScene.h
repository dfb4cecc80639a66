// The smallest scene the ring pieces run in: a hub wired to the spawner, the
// merge effect and a flip sound group, plus a ring template with every part a
// ring expects. Tests drive it frame by frame with chosen frame lengths.
#pragma once

#include "core/Types.h"
#include "flow/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Collider.h"
#include "platform/parts/JiggleBody.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingEfxManager.h"
#include "rings/RingManager.h"
#include "settings/AudioCollectionManager.h"
#include "settings/AudioManager.h"

#include <memory>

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
            Customization = &scene.CreateNode("Customization").AddComponent<CustomizationManager>();
            Customization->RGOM = Hub;
            Customization->RingJellyTemplate = MakeRingTemplate();
            RingEfx = &scene.CreateNode("RingEfx").AddComponent<RingEfxManager>();

            SceneNode& audioNode = scene.CreateNode("Audio");
            auto& audio = audioNode.AddComponent<AudioManager>();
            SceneNode& flipGroup = audioNode.CreateChild("Flip");
            audio.FlipCollection = &flipGroup.AddComponent<AudioCollectionManager>();
            // A clip of no length is never busy, so every request is heard.
            FlipSource = &flipGroup.CreateChild("FlipSource").AddComponent<AudioSource>();
            FlipSource->Clip = std::make_shared<AudioClip>();

            Hub->CustomizationMgr = Customization;
            Hub->RingEfxMgr = RingEfx;
            Hub->AudioMgr = &audio;
        });
    }

    // A jelly ring: mesh with its own material, collider, jiggle body and a
    // soft-body deformer with one sensor on a child part.
    static Template MakeRingTemplate() {
        return Template{"RingJelly", [](SceneNode& root) {
                            Material material("Jelly");
                            material.SetColor("_Color", ColorRGBA::White());
                            material.SetColor("_ColorDim", ColorRGBA::White());
                            root.AddComponent<MeshRenderer>("Torus", material);
                            root.AddComponent<Collider>();
                            root.AddComponent<JiggleBody>();
                            auto& deformer =
                                root.CreateChild("Body").AddComponent<SoftBodyDeformer>();
                            deformer.Sensors.push_back({"Top", {0.0f, 0.1f, 0.0f}, {}, 0.5f});
                            root.AddComponent<RingManager>();
                        }};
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

constexpr uint32_t Red = 0xFF0000FFu;
constexpr uint32_t Green = 0x00FF00FFu;
constexpr uint32_t Yellow = 0xFFFF00FFu;

} // namespace tintrove
