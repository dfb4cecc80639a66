// The stars of the level-complete screen. While stars are switched off in the
// build the screen shows none and its next-level and retry buttons are usable
// at once.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;

class LCStarsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // The lit stars, first star first (scene value).
    std::vector<Ref<SceneNode>> StarsHighlight;
    int32_t StarsAchieved = 1;

    void OnLevelComplete(int32_t starsAchieved);
    void PerformStarsAnim();
    void OnLevelCompleteAnimOver();
};

} // namespace tintrove
