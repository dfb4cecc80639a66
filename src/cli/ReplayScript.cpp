// Parses one replay word into an action and plays an action on a headless game.
#include "cli/ReplayScript.h"

#include "content/HeadlessGame.h"
#include "core/LevelShareCode.h"
#include "platform/services/Ads.h"

#include <charconv>
#include <cmath>

namespace tintrove {

namespace {

bool ParseSeconds(std::string_view text, float& seconds) {
    // from_chars for floats is locale-free; accept plain decimals only.
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0 ||
        value > 3600.0) {
        return false;
    }
    seconds = static_cast<float>(value);
    return true;
}

} // namespace

std::optional<ReplayAction> ParseReplayAction(std::string_view word) {
    ReplayAction action;
    if (word == "undo") {
        action.What = ReplayAction::Kind::Undo;
        return action;
    }
    if (word == "reset") {
        action.What = ReplayAction::Kind::Reset;
        return action;
    }
    if (word == "close-ad") {
        action.What = ReplayAction::Kind::CloseAd;
        return action;
    }
    if (word == "close-rules") {
        action.What = ReplayAction::Kind::CloseRules;
        return action;
    }
    if (word.starts_with("tap:") && word.size() > 4) {
        action.What = ReplayAction::Kind::Tap;
        action.Path = word.substr(4);
        return action;
    }
    if (word.starts_with("wait:")) {
        action.What = ReplayAction::Kind::Wait;
        if (ParseSeconds(word.substr(5), action.Seconds)) {
            return action;
        }
        return std::nullopt;
    }
    const std::optional<SharedMove> swipe = LevelShareCode::ParseMove(word);
    if (!swipe || swipe->What != SharedMove::Kind::Swipe) {
        return std::nullopt;
    }
    action.What = ReplayAction::Kind::Swipe;
    action.X = swipe->X;
    action.Y = swipe->Y;
    // Indexed by FlipDirection. Up on screen is towards row Y - 1; screen y grows upwards.
    static constexpr Vec2 ScreenDirections[] = {
        {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
    action.Direction = ScreenDirections[static_cast<size_t>(swipe->Direction)];
    return action;
}

void PerformReplayAction(HeadlessGame& game, const ReplayAction& action) {
    switch (action.What) {
    case ReplayAction::Kind::Undo:
        game.Undo();
        break;
    case ReplayAction::Kind::Reset:
        game.Reset();
        break;
    case ReplayAction::Kind::Wait:
        game.RunSeconds(action.Seconds);
        break;
    case ReplayAction::Kind::Swipe:
        game.Swipe(action.X, action.Y, action.Direction);
        break;
    case ReplayAction::Kind::CloseAd:
        // The player presses the interstitial's close control.
        game.GetScene().GetAds().CloseInterstitial();
        game.GetDriver().RunFrames(1);
        break;
    case ReplayAction::Kind::CloseRules:
        game.CloseRulesPopup();
        break;
    case ReplayAction::Kind::Tap:
        // An element that is not shown is not there to be tapped, as for a player.
        game.Tap(action.Path);
        break;
    }
}

} // namespace tintrove
