// Stops drawing every mesh of its node and its subtree when it starts; the
// nodes stay active, so their other parts keep working.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class HideAllMeshes : public Component {
protected:
    void OnStarted() override;
};

} // namespace tintrove
