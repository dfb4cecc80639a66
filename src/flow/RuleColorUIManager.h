// One colour of a rule row in the mixing-rules popup: a swatch of the colour
// and its name from the colour names database.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class RuleColorUIManager : public Component {
public:
    Ref<UIImage> TopImage;
    Ref<TextLabel> ColorName;

    void Init(const RefGOManager* rgom, uint32_t colorUInt);
};

} // namespace tintrove
