// The actions a replay plays: "X,Y:U|D|L|R" (swipe from a cell), "undo",
// "redo", "reset", "hint" (the hint button, then a swipe of the move its hand
// shows), "wait:SECONDS", "close-ad" (the interstitial's close control) and
// "close-rules" (the rules popup's close control), read from words and played
// on a headless game.
// `replay` and the screenshot command take exactly these.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tintrove {

class HeadlessGame;

struct ReplayAction {
    enum class Kind { Swipe, Undo, Redo, Reset, Hint, Wait, CloseAd, CloseRules };
    Kind What = Kind::Wait;
    int32_t X = 0;
    int32_t Y = 0;
    Vec2 Direction; // screen direction of a swipe
    float Seconds = 0.0f;
};

// The action a word names; nullopt when it is none of them.
std::optional<ReplayAction> ParseReplayAction(std::string_view word);
// False when the action could not be played as asked: a hint that showed no move.
bool PerformReplayAction(HeadlessGame& game, const ReplayAction& action);

} // namespace tintrove
