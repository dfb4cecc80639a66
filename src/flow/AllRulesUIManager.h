// The popup that lists the current level's mixing rules. For now it only keeps
// whether it is open, which the board reads to ignore touches while it is; the
// rows and the grow and shrink animation come later.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RefGOManager;

class AllRulesUIManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // True from opening until a close is requested.
    bool IsActive = false;

    void StartNewGame() {}
    void ShowRulesUI() { IsActive = true; }
    void HideRulesUI() { IsActive = false; }
    bool GetIsActive() const { return IsActive; }
};

} // namespace tintrove
