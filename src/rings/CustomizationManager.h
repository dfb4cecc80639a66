// Creates the game's coloured pieces from their scene templates (rings for the
// board, one destination per colour) and owns the one rule by which a colour is
// put on a surface: the colour itself in "_Color" and a dimmed shade in "_ColorDim".
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;
class DestinationManager;
class Material;
class SceneNode;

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
    DestinationManager* SpawnDestination(uint32_t type);

    static void ApplyMatColForRingType(Material& mat, uint32_t type);
    static void ApplyMatCol(Material& mat, Rgba32 ringCol);

private:
    int32_t SpawnedRings = 0;
};

} // namespace tintrove
