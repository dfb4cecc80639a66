// Raising level events to their subscribers.
#include "core/LevelEvents.h"

#include "core/LevelsManager.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <string>

namespace tintrove {

// The switch has no default; a value outside the enumeration falls through to "unknown". The views
// point at string literals and stay valid for the whole run.
std::string_view LevelEvent::KindName(Kind kind) {
    switch (kind) {
    case Kind::Started:
        return "started";
    case Kind::Move:
        return "move";
    case Kind::Undo:
        return "undo";
    case Kind::Redo:
        return "redo";
    case Kind::Reset:
        return "reset";
    case Kind::HintShown:
        return "hint";
    case Kind::Won:
        return "won";
    case Kind::Lost:
        return "lost";
    case Kind::SharedLevelOpened:
        return "shared";
    }
    return "unknown";
}

// Ids count up and are not handed out again after Unsubscribe. Handlers are appended, so they run
// in the order they subscribed.
int LevelEventStream::Subscribe(Handler handler) {
    const int id = NextId++;
    Handlers.emplace_back(id, std::move(handler));
    return id;
}

void LevelEventStream::Unsubscribe(int id) {
    std::erase_if(Handlers, [id](const auto& entry) { return entry.first == id; });
}

void LevelEventStream::Raise(LevelEvent::Kind what, int32_t moves, bool newAttempt) {
    LevelEvent event;
    event.What = what;
    event.Moves = moves;
    event.NewAttempt = newAttempt;
    event.Time = GetScene().GetClock().GetTime();
    if (const LevelsManager* levels = LevelsMgr.Get()) {
        event.Level = levels->GetCurLevelId();
        // A shared level has no place in the catalogue's order, so it carries -1 instead of an
        // index.
        event.LevelIdx = levels->IsPlayingSharedLevel() ? -1 : levels->GetCurLevelIdx();
    } else {
        // Heard all the same, as a level no record can be kept for.
        GetScene().GetLog().Error("Missing LevelsManager for the level event " +
                                  std::string(LevelEvent::KindName(what)));
    }
    // A handler may subscribe or unsubscribe others: it runs over a copy.
    const std::vector<std::pair<int, Handler>> handlers = Handlers;
    // Because of the copy, a handler removed during this loop still hears the current event, and
    // one added hears only later ones. A handler that raises another event has it delivered to
    // everyone before this loop goes on.
    for (const auto& [id, handler] : handlers) {
        handler(event);
    }
}

} // namespace tintrove
