// One flying reward coin: it bursts from its star to a random point nearby,
// pauses, flies on a curved path to the coin panel's icon and on arrival adds
// its coin to the balance (or, credited already when the board was won, to the
// panel's number), then removes itself.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class LCCoinEfxManager : public Component {
public:
    enum class LCCoinEfxState : int32_t { Idle = 0, Expanding = 1, Expanded = 2, Collecting = 3 };

    Ref<RefGOManager> RGOM;
    // Its anchored position is the coin's place, in the main canvas's rectangle.
    Ref<UIRect> CurUIRect;
    // Time spent in the current state, counting up from 0.
    float RemainingEfxDuration = 0.0f;
    float CurEfxDuration = 0.0f;
    LCCoinEfxState CurEfxState = LCCoinEfxState::Idle;
    Vec2 EfxStartPos;
    Vec2 EfxExpandPos;
    Vec2 EfxEndPos;
    Vec2 CurStartPos;
    Vec2 CurEndPos;
    float ExpandingDuration = 0.0f;
    // Its coin was credited when the level was won; landing only shows it.
    bool IsCredited = false;

    // Called once, right after the coin is created.
    void Init(RefGOManager* rgom, Vec2 startPos, Vec2 endPos);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void SetEfxState(LCCoinEfxState state);
    void PlaceAt(Vec2 position) const;
};

} // namespace tintrove
