// One star marker on the HUD's star bar: lit while its star can still be
// earned, dim once the move count has passed it.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

namespace tintrove {

class InGameStarIndicatorManager : public Component {
public:
    Ref<SceneNode> StarDimGO;
    Ref<SceneNode> StarHighlightGO;

    void SetState(bool enable) const {
        if (StarDimGO) {
            StarDimGO->SetActive(!enable);
        }
        if (StarHighlightGO) {
            StarHighlightGO->SetActive(enable);
        }
    }
};

} // namespace tintrove
