// The liquid ring model's colour: a ring whose visible colour is a liquid mesh
// inside it rather than the ring's own surface.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tintrove {

class MeshRenderer;

class RingModelLiquidManager : public Component {
public:
    // Scene-editor value.
    Ref<MeshRenderer> CurLiquidRenderer;

    void SetColor(ColorRGBA color);
};

} // namespace tintrove
