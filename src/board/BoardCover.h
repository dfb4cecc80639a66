// Something shown over the board that takes the touches meant for it while it
// is active, as the rules popup does. Implemented a floor above the board.
#pragma once

namespace tintrove {

class BoardCover {
public:
    virtual bool GetIsActive() const = 0;

protected:
    ~BoardCover() = default;
};

} // namespace tintrove
