// The stars of the level-complete screen: they light up one after the other
// for the level just finished (stored already, the moment it was won), and
// only once they have landed are the next-level and retry buttons usable. While stars are
// switched off in the build the screen shows none and frees its buttons at once.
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
    // The lit stars, first star first, each with its LCStarEfxManager (scene value).
    std::vector<Ref<SceneNode>> StarsHighlight;
    int32_t StarsAchieved = 1;

    void OnLevelComplete(int32_t starsAchieved);
    // Scheduled by name after the screen appears.
    void PerformStarsAnim();
    // Scheduled by name once the last star could have landed.
    void OnLevelCompleteAnimOver();

private:
    void SetButtonsEnabled(bool enabled) const;
};

} // namespace tintrove
