// Keeps a group's opacity equal to another group's, so a backdrop fades in and
// out with the popup it dims; faded out, the target's node is hidden and lets
// touches through. It sits on a node that stays active, above the target.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

namespace tintrove {

class MatchGroupAlpha final : public Component {
public:
    Ref<CanvasGroup> Source;
    Ref<CanvasGroup> Target;

protected:
    void OnUpdate() override;
};

} // namespace tintrove
