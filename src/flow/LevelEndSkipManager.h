// A tap skips the level's end to its result. From the moment the board is
// cleared, a press anywhere plays the rest of the end (the smash onto the
// picture, the reveal, the level-complete screen's awards) at many times the
// speed, with the camera cut straight to its framing, and ends the
// celebration once the screen's awards are stored. Play that an advertisement
// has frozen stays frozen.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RefGOManager;

class LevelEndSkipManager : public Component {
public:
    static constexpr float SkipTimeScale = 12.0f;

    Ref<RefGOManager> RGOM;

    bool IsSkipping() const { return Skipping; }

protected:
    void OnUpdate() override;

private:
    // The board is cleared and its end has not yet reached a usable result.
    bool IsLevelEndPlaying() const;
    bool HasReachedTheResult() const;
    void Finish();

    bool Skipping = false;
};

} // namespace tintrove
