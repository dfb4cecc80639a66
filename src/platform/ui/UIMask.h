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
};

} // namespace tintrove
