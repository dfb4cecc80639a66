// What the renderer draws around the scene's meshes, on the main camera's
// node: the background, the one light, the table the scene stands on and the
// soft shade a mesh low over the table leaves on it. Without one the renderer
// draws on a plain background with no table.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Environment final : public Component {
public:
    struct Table {
        // Brightest at the point of the table in the middle of the view,
        // falling off to the edge colour Radius away.
        ColorRGBA Centre{0.8f, 0.8f, 0.8f, 1.0f};
        ColorRGBA Edge{0.6f, 0.6f, 0.6f, 1.0f};
        float Radius = 10.0f;
        float Extent = 50.0f; // half the side of the square drawn, around the origin
    };
    struct ContactShade {
        ColorRGBA Color{0.0f, 0.0f, 0.0f, 1.0f};
        float Strength = 0.3f; // under a mesh resting on the table
        float Reach = 1.2f;    // height above the table at which it is gone
        float Size = 0.6f;     // radius under a mesh of scale 1
    };

    ColorRGBA Background{0.6f, 0.6f, 0.6f, 1.0f};
    // The direction the light travels, towards the scene.
    Vec3 LightDirection{0.0f, -1.0f, 0.0f};
    bool ShowTable = true;
    Table TableLook;
    ContactShade Contacts;
};

} // namespace tintrove
