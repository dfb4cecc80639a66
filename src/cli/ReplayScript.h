// The actions a replay plays: "X,Y:U|D|L|R" (swipe from a cell), "undo",
// "reset", "wait:SECONDS", "close-ad" (the interstitial's close control),
// "close-rules" (the rules popup's close control) and "tap:PATH" (a press and
// release on the shown UI element at PATH, such as
// "tap:MainCanvas/MainMenu/Levels"), read from words and played on a headless game.
// `replay` and the screenshot command take exactly these.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

class HeadlessGame;

struct ReplayAction {
    enum class Kind { Swipe, Undo, Reset, Wait, CloseAd, CloseRules, Tap };
    Kind What = Kind::Wait;
    int32_t X = 0;
    int32_t Y = 0;
    Vec2 Direction; // screen direction of a swipe
    float Seconds = 0.0f;
    std::string Path; // of the UI element a tap is on
};

// The action a word names; nullopt when it is none of them.
std::optional<ReplayAction> ParseReplayAction(std::string_view word);
void PerformReplayAction(HeadlessGame& game, const ReplayAction& action);

} // namespace tintrove
