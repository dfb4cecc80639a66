// Makes sure the ads service is initialised once, when the scene is created.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class AdsInitializer : public Component {
protected:
    void OnCreated() override;
};

} // namespace tintrove
