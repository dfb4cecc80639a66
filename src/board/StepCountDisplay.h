// What shows the level's step count: told after every accepted move and every
// undo. The HUD, a floor above the board, implements it.
#pragma once

namespace tintrove {

class StepCountDisplay {
public:
    virtual void OnStepTook() = 0;

protected:
    ~StepCountDisplay() = default;
};

} // namespace tintrove
