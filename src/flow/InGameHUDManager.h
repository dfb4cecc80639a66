// The heads-up display during a level. For now it only receives the calls of
// the level start, the moves and the level end; the star bar, the moves counter
// and the automatic rules popup come later.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RefGOManager;

class InGameHUDManager : public Component {
public:
    Ref<RefGOManager> RGOM;

    void ApplyHUDSettings() {}
    void StartNewGame() {}
    void OnStepTook() {}
    void PrepareForLevelComplete() {}
};

} // namespace tintrove
