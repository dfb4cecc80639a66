// Creates the game's coloured pieces from their scene templates (rings for the
// board, one destination per colour) and owns the one rule by which a colour is
// put on a surface: the colour itself in "_Color" and a dimmed shade in "_ColorDim".
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Template.h"

#include <concepts>
#include <cstdint>

namespace tintrove {

class RefGOManager;
class Material;

// What the spawner asks of the destinations' own class, which lives a floor
// above the rings: a component on the template's root that takes the hub and
// its colour.
template <class T>
concept SpawnableDestination = std::derived_from<T, Component> &&
    requires(T& destination, Ref<RefGOManager> hub, uint32_t type) {
    destination.Init(hub, type);
};

class CustomizationManager : public Component {
public:
    enum class RingModelType : int32_t {
        RingJelly = 0,
        RingLiquid = 1,
    };

    // Scene-editor values.
    Ref<RefGOManager> RGOM;
    Template RingJellyTemplate;
    Template RingLiquidTemplate;
    Template DestinationGenericTemplate;
    RingModelType CurRingModelType = RingModelType::RingJelly;

    // A new ring of that colour at the scene's root, or null (no ring for the
    // empty colour, or no usable template). The caller parents and places it.
    SceneNode* SpawnRing(uint32_t type);
    // A new destination of that colour, already initialised, or null.
    template <SpawnableDestination Destination> Destination* SpawnDestination(uint32_t type) {
        SceneNode* node = InstantiateDestination(type);
        if (node == nullptr) {
            return nullptr;
        }
        auto* destination = node->GetComponent<Destination>();
        if (destination == nullptr) {
            RejectDestination(*node);
            return nullptr;
        }
        ColourDestination(*node, type);
        destination->Init(RGOM, type);
        return destination;
    }

    static void ApplyMatColForRingType(Material& mat, uint32_t type);
    static void ApplyMatCol(Material& mat, Rgba32 ringCol);

private:
    // A copy of the destination template at the scene's root, or null (the
    // empty colour, or no template).
    SceneNode* InstantiateDestination(uint32_t type);
    // A copy without its destination component is reported and destroyed.
    void RejectDestination(SceneNode& node);
    void ColourDestination(SceneNode& node, uint32_t type);

    int32_t SpawnedRings = 0;
};

} // namespace tintrove
