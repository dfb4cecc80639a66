// A collision shape for touches and physics: a box of the given size around the
// node, active while the component is enabled.
#pragma once

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Collider final : public Component {
public:
    Vec3 Size = Vec3::One();
    Vec3 Center;
};

} // namespace tintrove
