// The game's flow as the floors below it reach it: the state it is in, and the
// two ways a level ends. GameStateManager implements it; the board and the
// destinations hold it as their GameStateMgr, which the scene sets.
#pragma once

#include "hub/GameState.h"

namespace tintrove {

class GameFlow {
public:
    virtual GameState GetGameState() const = 0;
    // The end-of-level sequence is over.
    virtual void GotoLevelComplete() = 0;
    // The board has run out of moves.
    virtual void GotoLevelFailed() = 0;

protected:
    ~GameFlow() = default;
};

} // namespace tintrove
