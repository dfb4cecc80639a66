// What happens to a level as it is played, as typed events: the flow, the
// board and the hint raise them, and whatever keeps a record of play (the
// stats, analytics) subscribes, so no raiser knows who listens.
#pragma once

#include "core/LevelId.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

class LevelsManager;

struct LevelEvent {
    enum class Kind : uint8_t {
        Started, // the flow entered the level (NewAttempt: its board was built for it)
        Move,
        Undo,
        Redo,
        Reset,
        HintShown,
        Won,
        Lost,
        SharedLevelOpened,
    };

    Kind What = Kind::Started;
    LevelId Level;
    // The level index in the play order; -1 for a level outside it (shared).
    int32_t LevelIdx = -1;
    // The moves on the board as the event leaves it (undone ones do not count).
    int32_t Moves = 0;
    bool NewAttempt = false;
    // Scaled seconds of the frame clock: play paused (an advertisement) adds none.
    double Time = 0.0;

    static std::string_view KindName(Kind kind);
};

class LevelEventStream : public Component {
public:
    using Handler = std::function<void(const LevelEvent&)>;

    // Where each event's level comes from: the level being played.
    Ref<LevelsManager> LevelsMgr;

    // Handlers run in the order they subscribed; an id of 0 is never given.
    int Subscribe(Handler handler);
    void Unsubscribe(int id);

    void Raise(LevelEvent::Kind what, int32_t moves, bool newAttempt = false);

private:
    std::vector<std::pair<int, Handler>> Handlers;
    int NextId = 1;
};

// A raiser's handle may be empty (a test scene without a stream): nothing is raised then.
inline void RaiseLevelEvent(const Ref<LevelEventStream>& stream, LevelEvent::Kind what,
                            int32_t moves, bool newAttempt = false) {
    if (LevelEventStream* target = stream.Get()) {
        target->Raise(what, moves, newAttempt);
    }
}

} // namespace tintrove
