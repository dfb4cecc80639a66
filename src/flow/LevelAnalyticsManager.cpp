// Level events to progression analytics.
#include "flow/LevelAnalyticsManager.h"

#include "flow/GameStateManager.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace tintrove {

// An index of zero or more wins even when the event also carries a level identity, so a level of
// the play order goes by its number alone. An event with neither is named as index 0, since
// std::max lifts a negative index.
std::string LevelAnalyticsManager::AnalyticsName(const LevelEvent& event) {
    if (event.LevelIdx >= 0 || !event.Level.IsSet()) {
        return GameStateManager::GetLevelName(std::max(event.LevelIdx, 0));
    }
    const std::string name(event.Level.GetName());
    switch (event.Level.GetSource()) {
    case LevelId::Source::SharedCode:
        return "Level_Shared_" + name;
    case LevelId::Source::Daily:
        return "Level_Daily_" + name;
    case LevelId::Source::Draft:
        return "Level_Draft_" + name;
    // A catalogue level that comes without an index leaves the switch here and takes the plain
    // prefix with its own name.
    case LevelId::Source::Catalogue:
        break;
    }
    return "Level_" + name;
}

void LevelAnalyticsManager::OnEnabled() {
    // Zero stands for no subscription, so being enabled twice in a row cannot make each event
    // count twice. The callback holds this component's pointer, which is why OnDisabled has to end
    // the subscription.
    if (LevelEventStream* stream = LevelEvents.Get(); stream != nullptr && Subscription == 0) {
        Subscription = stream->Subscribe([this](const LevelEvent& event) { OnLevelEvent(event); });
    }
}

void LevelAnalyticsManager::OnDisabled() {
    if (LevelEventStream* stream = LevelEvents.Get(); stream != nullptr && Subscription != 0) {
        stream->Unsubscribe(Subscription);
    }
    // Reset even when the stream is gone, or the next OnEnabled would take the stale number for a
    // live subscription.
    Subscription = 0;
}

void LevelAnalyticsManager::OnLevelEvent(const LevelEvent& event) {
    switch (event.What) {
    case LevelEvent::Kind::Started:
        GetScene().GetAnalytics().AddProgressionEvent(ProgressionStatus::Start,
                                                      AnalyticsName(event));
        break;
    case LevelEvent::Kind::Won:
        GetScene().GetAnalytics().AddProgressionEvent(ProgressionStatus::Complete,
                                                      AnalyticsName(event));
        break;
    case LevelEvent::Kind::Lost:
        GetScene().GetAnalytics().AddProgressionEvent(ProgressionStatus::Fail,
                                                      AnalyticsName(event));
        break;
    default:
        break;
    }
}

} // namespace tintrove
