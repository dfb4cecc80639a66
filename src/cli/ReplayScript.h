// The actions a replay plays: "X,Y:U|D|L|R" (swipe from a cell), "undo",
// "redo", "reset", "hint" (the hint button, then a swipe of the move its hand
// shows), "wait:SECONDS", "close-ad" (the interstitial's close control),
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
#include <vector>

namespace tintrove {

class HeadlessGame;

struct ReplayAction {
    enum class Kind { Swipe, Undo, Redo, Reset, Hint, Wait, CloseAd, CloseRules, Tap };
    Kind What = Kind::Wait;
    int32_t X = 0;
    int32_t Y = 0;
    Vec2 Direction; // screen direction of a swipe
    float Seconds = 0.0f;
    // The word the action was read from, for messages.
    std::string Word;
    std::string Path; // of the UI element a tap is on
};

// The action a word names; nullopt when it is none of them.
std::optional<ReplayAction> ParseReplayAction(std::string_view word);
// Plays one action. Empty when it was played; otherwise why it cannot be: a
// swipe from a cell that is not on the board, or while the rules popup covers
// the board (or the level start is about to open it), would be lost or land
// on another cell, so it is refused rather than played; so is an undo, redo
// or reset that a player could not take (its button covered, by the rules
// popup closing say, or not shown, or nothing to undo, redo or reset); a hint
// whose hand shows no move has nothing to play.
std::string PerformReplayAction(HeadlessGame& game, const ReplayAction& action);
// How playing the actions went: both empty when every one was played.
struct ReplayRun {
    // "action N (WORD): why" for the first action that could not be played.
    std::string Refused;
    // Set when, with settling, the game did not settle after an action; the
    // run stops there.
    std::string NeverRested;
};
// Plays the actions in order, after each one running until the game has
// settled when `settle` is set; otherwise each action begins in the frame
// after the one before ends (a tap is a press and a release, two frames; a
// swipe a press, four drags and a release).
ReplayRun PlayReplayActions(HeadlessGame& game, const std::vector<ReplayAction>& actions,
                            bool settle);
// A won level plays on until its level-complete screen has stored its awards,
// unless the actions end with a wait, which stops at that moment of its end.
void FinishLevelEnd(HeadlessGame& game, const std::vector<ReplayAction>& actions);

} // namespace tintrove
