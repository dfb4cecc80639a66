// Parses one replay word into an action and plays an action on a headless game.
#include "cli/ReplayScript.h"

#include "content/HeadlessGame.h"
#include "platform/services/Ads.h"

#include <charconv>
#include <cmath>

namespace tintrove {

namespace {

template <class T> bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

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
    if (word == "redo") {
        action.What = ReplayAction::Kind::Redo;
        return action;
    }
    if (word == "reset") {
        action.What = ReplayAction::Kind::Reset;
        return action;
    }
    if (word == "hint") {
        action.What = ReplayAction::Kind::Hint;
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
    if (word.starts_with("wait:")) {
        action.What = ReplayAction::Kind::Wait;
        if (ParseSeconds(word.substr(5), action.Seconds)) {
            return action;
        }
        return std::nullopt;
    }
    const size_t comma = word.find(',');
    const size_t colon = word.find(':');
    if (comma == std::string_view::npos || colon == std::string_view::npos || colon < comma ||
        colon + 2 != word.size()) {
        return std::nullopt;
    }
    action.What = ReplayAction::Kind::Swipe;
    if (!ParseNumber(word.substr(0, comma), action.X) ||
        !ParseNumber(word.substr(comma + 1, colon - comma - 1), action.Y) || action.X < 0 ||
        action.Y < 0) {
        return std::nullopt;
    }
    // Up on screen is towards row Y - 1; screen y grows upwards.
    switch (word.back()) {
    case 'U':
        action.Direction = {0.0f, 1.0f};
        break;
    case 'D':
        action.Direction = {0.0f, -1.0f};
        break;
    case 'L':
        action.Direction = {-1.0f, 0.0f};
        break;
    case 'R':
        action.Direction = {1.0f, 0.0f};
        break;
    default:
        return std::nullopt;
    }
    return action;
}

bool PerformReplayAction(HeadlessGame& game, const ReplayAction& action) {
    switch (action.What) {
    case ReplayAction::Kind::Undo:
        game.Undo();
        break;
    case ReplayAction::Kind::Redo:
        game.Redo();
        break;
    case ReplayAction::Kind::Reset:
        game.Reset();
        break;
    case ReplayAction::Kind::Hint:
        return game.PlayHint();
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
    }
    return true;
}

} // namespace tintrove
