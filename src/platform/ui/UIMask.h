// A mask: the UI images below this node show only where this node's own image
// is opaque. Disabling the component (or the mask's image having no pixels)
// shows them whole.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class UIMask final : public Component {
public:
    // Whether the mask's own image is drawn too, or only cuts its children.
    bool ShowMaskGraphic = false;
    // Coverage (0 to 1 of the mask image's alpha) from which a pixel counts as opaque.
    float AlphaThreshold = 0.5f;
    // Softens the cut over this many texels of the mask's image on each side
    // of its edge, so what the mask opens fades in instead of ending at a
    // hard, stepped line; 0 cuts hard. A feathered mask inside another mask
    // cuts hard.
    float Feather = 0.0f;
};

} // namespace tintrove
