// A spring jiggle: while enabled, the renderer lets the node's mesh lag behind
// its motion and spring back, with these tuning values.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class JiggleBody final : public Component {
public:
    float Stiffness = 120.0f; // spring constant, per second squared
    float Damping = 9.0f;     // per second
    float MaxOffset = 0.08f;  // world units the mesh may lag
};

} // namespace tintrove
