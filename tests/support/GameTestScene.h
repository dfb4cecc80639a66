// What the game layer's test scenes have in common: managers added as the
// scene adds them, the colours level texts pack, ring, cell and destination
// templates carrying every part their managers reach for, sound groups whose
// every request is heard, and one-colour levels.
#pragma once

#include "board/RingsGridCellManager.h"
#include "core/LevelsManager.h"
#include "destinations/DestinationManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/Collider.h"
#include "platform/parts/JiggleBody.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIElements.h"
#include "rings/RingManager.h"
#include "settings/AudioCollectionManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tintrove::testsupport {

// A manager on a node of its own, keeping the hub when it has a field for it
// and, given the hub's field for it, registered there.
template <class T>
T& AddManager(Scene& scene, RefGOManager& hub, std::string name,
              Ref<T> RefGOManager::*hubField = nullptr) {
    T& manager = scene.CreateNode(std::move(name)).AddComponent<T>();
    if constexpr (requires { manager.RGOM; }) {
        manager.RGOM = &hub;
    }
    if (hubField != nullptr) {
        hub.*hubField = &manager;
    }
    return manager;
}

// Opaque colours as the level texts pack them.
inline constexpr uint32_t Red = 0xFF0000FFu;
inline constexpr uint32_t Green = 0x00FF00FFu;
inline constexpr uint32_t Blue = 0x0000FFFFu;
inline constexpr uint32_t Yellow = 0xFFFF00FFu;
inline constexpr uint32_t Cyan = 0x00FFFFFFu;
inline constexpr uint32_t White = 0xFFFFFFFFu;

// A jelly ring: mesh with its own material, collider, jiggle body and a
// soft-body deformer with one sensor on a child part.
inline Template RingTemplate() {
    return {"RingJelly", [](SceneNode& root) {
                Material material;
                material.SetColor("_Color", ColorRGBA::White());
                material.SetColor("_ColorDim", ColorRGBA::White());
                root.AddComponent<MeshRenderer>(nullptr, material);
                root.AddComponent<Collider>();
                root.AddComponent<JiggleBody>();
                auto& deformer = root.CreateChild("Body").AddComponent<SoftBodyDeformer>();
                deformer.Sensors.push_back({"Top", {0.0f, 0.1f, 0.0f}, {}, 0.5f});
                root.AddComponent<RingManager>();
            }};
}

// A board cell with its outline animator and the tile images it tints.
inline Template CellTemplate() {
    return {"Cell", [](SceneNode& root) {
                root.AddComponent<RingsGridCellManager>();
                root.CreateChild("Outline").AddComponent<StateAnimator>();
                root.CreateChild("Tile").AddComponent<UIImage>();
                root.CreateChild("TileEdge").AddComponent<UIImage>();
            }};
}

// A destination whose base stands `baseHeight` above its origin, with a count
// label, a target indicator and a stand mesh the spawner tints.
inline Template DestinationTemplate(float baseHeight = 0.0f) {
    return {"Destination", [baseHeight](SceneNode& root) {
                SceneNode& base = root.CreateChild("Base");
                base.SetLocalPosition(Vec3(0.0f, baseHeight, 0.0f));
                auto& label = root.CreateChild("Count").AddComponent<TextLabel>();
                SceneNode& indicator = root.CreateChild("Indicator");
                root.CreateChild("Stand").AddComponent<MeshRenderer>();
                root.AddComponent<StateAnimator>();
                auto& destination = root.AddComponent<DestinationManager>();
                destination.BaseGO = &base;
                destination.RingCountText = &label;
                destination.TargetIndicatorGO = &indicator;
            }};
}

// A sound group under `audioNode` with one source playing `clip`. The default
// clip has no length, so it is never busy and every request is heard.
inline AudioCollectionManager& AddSoundGroup(SceneNode& audioNode, const std::string& name,
                                             AudioSource** source = nullptr,
                                             std::shared_ptr<AudioClip> clip = nullptr) {
    SceneNode& node = audioNode.CreateChild(name);
    auto& played = node.AddComponent<AudioSource>();
    played.Clip = clip ? std::move(clip) : std::make_shared<AudioClip>();
    if (source != nullptr) {
        *source = &played;
    }
    return node.AddComponent<AudioCollectionManager>();
}

// The text of a level whose board is all red rings, its end layout the same
// picture.
inline std::string OneColourLevelText(int32_t gridXSize, int32_t gridYSize,
                                      int32_t bestMovesCount) {
    const LevelGrid grid(static_cast<size_t>(gridXSize),
                         std::vector<uint32_t>(static_cast<size_t>(gridYSize), Red));
    return LevelsManager::GetLevelDataString(gridXSize, gridYSize, grid, grid, bestMovesCount,
                                             std::vector<ColorMixingRule>{});
}

} // namespace tintrove::testsupport
