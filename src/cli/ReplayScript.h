// The actions a replay plays: "X,Y:U|D|L|R" (swipe from a cell), "undo",
// "reset", "wait:SECONDS", "close-ad" (the interstitial's close control) and
// "close-rules" (the rules popup's close control), read from words and played
// on a headless game.
// `replay` and the screenshot command take exactly these.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class HeadlessGame;

struct ReplayAction {
    enum class Kind { Swipe, Undo, Reset, Wait, CloseAd, CloseRules };
    Kind What = Kind::Wait;
    int32_t X = 0;
    int32_t Y = 0;
    Vec2 Direction; // screen direction of a swipe
    float Seconds = 0.0f;
    // The word the action was read from, for messages.
    std::string Word;
};

// The action a word names; nullopt when it is none of them.
std::optional<ReplayAction> ParseReplayAction(std::string_view word);
// Plays one action. Empty when it was played; otherwise why it cannot be: a
// swipe from a cell that is not on the board, or while the rules popup covers
// the board (or the level start is about to open it), would be lost or land
// on another cell, so it is refused rather than played.
std::string PerformReplayAction(HeadlessGame& game, const ReplayAction& action);
// Plays the actions in order, after each one running until the game has
// settled when `settle` is set. Empty when all were played; otherwise "action N
// (WORD): why" for the first that could not be.
std::string PlayReplayActions(HeadlessGame& game, const std::vector<ReplayAction>& actions,
                              bool settle);

} // namespace tintrove
