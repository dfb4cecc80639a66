// Spawning of rings and destinations, and the colour rule every tinted surface
// follows: the colour in "_Color" and, in "_ColorDim", the same colour blended
// 60 % of the way towards transparent black.
#include "rings/CustomizationManager.h"

#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Material.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <string>

namespace tintrove {

namespace {

constexpr float DimFraction = 0.6f;

std::string RingModelTypeName(CustomizationManager::RingModelType type) {
    switch (type) {
    case CustomizationManager::RingModelType::RingJelly:
        return "RingJelly";
    case CustomizationManager::RingModelType::RingLiquid:
        return "RingLiquid";
    }
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace

SceneNode* CustomizationManager::SpawnRing(uint32_t type) {
    if (type == Types::UnknownRing) {
        return nullptr;
    }
    const Template* source = nullptr;
    switch (CurRingModelType) {
    case RingModelType::RingJelly:
        source = &RingJellyTemplate;
        break;
    case RingModelType::RingLiquid:
        source = &RingLiquidTemplate;
        break;
    }
    Scene& scene = GetScene();
    if (source == nullptr || !*source) {
        scene.GetLog().Error("Prefab doesn't exists for " + RingModelTypeName(CurRingModelType));
        return nullptr;
    }
    SceneNode& ring = scene.Instantiate(*source, nullptr);
    auto* ringMgr = ring.GetComponent<RingManager>();
    if (ringMgr == nullptr) {
        // A ring the board could not move or colour would corrupt the stack.
        scene.GetLog().Error("Ring template has no RingManager: " + source->Name);
        scene.DestroyImmediate(ring);
        return nullptr;
    }
    ringMgr->SpawnId = SpawnedRings++;
    if (CurRingModelType == RingModelType::RingJelly) {
        // The same renderer the ring itself colours later.
        if (auto* renderer = ring.GetComponentInChildren<MeshRenderer>(true)) {
            ApplyMatColForRingType(renderer->GetMaterial(), type);
        }
    }
    ringMgr->Type = type;
    ringMgr->Init(RGOM);
    return &ring;
}

SceneNode* CustomizationManager::InstantiateDestination(uint32_t type) {
    if (type == Types::UnknownRing) {
        return nullptr;
    }
    Scene& scene = GetScene();
    if (!DestinationGenericTemplate) {
        scene.GetLog().Error("Prefab doesn't exists for DestinationGenericTemplate");
        return nullptr;
    }
    return &scene.Instantiate(DestinationGenericTemplate, nullptr);
}

void CustomizationManager::RejectDestination(SceneNode& node) {
    Scene& scene = GetScene();
    scene.GetLog().Error("Destination template has no DestinationManager: " +
                         DestinationGenericTemplate.Name);
    scene.DestroyImmediate(node);
}

void CustomizationManager::ColourDestination(SceneNode& node, uint32_t type) {
    for (MeshRenderer* renderer : node.GetComponentsInChildren<MeshRenderer>(true)) {
        ApplyMatColForRingType(renderer->GetMaterial(), type);
    }
}

void CustomizationManager::ApplyMatColForRingType(Material& mat, uint32_t type) {
    ApplyMatCol(mat, Types::ConvertUIntToColor32(type));
}

void CustomizationManager::ApplyMatCol(Material& mat, Rgba32 ringCol) {
    // Single precision, product first, fraction cut off: 255 gives 102 and 100
    // gives 39 (the sum is 39.999996), so an opaque colour dims to alpha 102.
    const Rgba32 dim = Rgba32::Lerp(ringCol, Types::Transparent, DimFraction);
    static const int32_t ColorId = Material::PropertyToId("_Color");
    static const int32_t ColorDimId = Material::PropertyToId("_ColorDim");
    mat.SetColor(ColorId, ringCol.ToColor());
    mat.SetColor(ColorDimId, dim.ToColor());
}

} // namespace tintrove
