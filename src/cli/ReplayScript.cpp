// Parses one replay word into an action and plays an action on a headless game.
#include "cli/ReplayScript.h"

#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/LevelShareCode.h"
#include "flow/AllRulesUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/services/Ads.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"

#include <charconv>
#include <cmath>

namespace tintrove {

namespace {

// Turns replay words into ReplayAction values and plays them on a HeadlessGame. PlayReplayActions
// hands each action to PerformReplayAction, which answers with an empty string or a reason, and
// the first reason ends the run. No state is kept here: what one action does stays in the game and
// decides whether the next can be played. FinishLevelEnd looks at the same action list once the
// run is over.
bool ParseSeconds(std::string_view text, float& seconds) {
    // from_chars for floats is locale-free; accept plain decimals only.
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Leftover text is refused, so "5s" fails although 5 was read. The isfinite test is needed
    // because from_chars also reads "nan", which would slip through both range comparisons.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0 ||
        value > 3600.0) {
        return false;
    }
    seconds = static_cast<float>(value);
    return true;
}

// Why a tap on the HUD's button at `path` would not reach it, or empty: a
// player's tap there lands on whatever lies over it, or on nothing.
std::string WhyButtonCannotBeTapped(HeadlessGame& game, const char* path, const char* name) {
    const SceneNode* node = game.GetScene().Find(path);
    const Button* button = node != nullptr ? node->GetComponent<Button>() : nullptr;
    const std::optional<Vec2> point =
        node != nullptr && node->IsActiveInHierarchy() ? game.ScreenPointOf(*node) : std::nullopt;
    if (button == nullptr || !point) {
        return std::string("the ") + name + " button is not shown";
    }
    const RefGOManager* hub = game.GetRefs().Hub.Get();
    const UIInputSystem* input = hub != nullptr && hub->MainCanvas
                                     ? hub->MainCanvas->GetNode().GetComponent<UIInputSystem>()
                                     : nullptr;
    if (input == nullptr || input->FindButtonAt(*point) == button) {
        return {};
    }
    const AllRulesUIManager* popup = hub->AllRulesUIMgr.Get();
    // Its shade goes as soon as it is closed: it covers while it opens or is open.
    if (popup != nullptr && popup->GetIsActive()) {
        return std::string("the rules popup covers the ") + name +
               " button: close it first with close-rules";
    }
    return std::string("something lies over the ") + name + " button";
}

// Why the board would take nothing from an undo, redo or reset, or empty.
std::string WhyBoardTakesNothing(const HeadlessGame& game, ReplayAction::Kind kind) {
    const RingsGridManager* board = game.GetBoard();
    if (board == nullptr || !board->HasBoard()) {
        return "there is no board";
    }
    if (board->GetIsLevelCompleted()) {
        return "the level is won: its moves are no longer undone or redone";
    }
    switch (kind) {
    case ReplayAction::Kind::Undo:
        return board->GetCurStepCount() == 0 ? "there is no move to undo" : "";
    case ReplayAction::Kind::Reset:
        if (board->IsInvoking("PerfromReset")) {
            return "a reset is already under way";
        }
        return board->GetCurStepCount() == 0 ? "there is no move to reset" : "";
    case ReplayAction::Kind::Redo:
        return board->CanPerformRedo() ? "" : "there is no undone move to redo";
    default:
        return {};
    }
}

// An undo, redo or reset a player could not take is refused, with why.
std::string WhyNotTaken(HeadlessGame& game, ReplayAction::Kind kind) {
    const char* path = kind == ReplayAction::Kind::Undo   ? HeadlessGame::UndoButton
                       : kind == ReplayAction::Kind::Redo ? HeadlessGame::RedoButton
                                                          : HeadlessGame::ResetButton;
    const char* name = kind == ReplayAction::Kind::Undo   ? "undo"
                       : kind == ReplayAction::Kind::Redo ? "redo"
                                                          : "reset";
    std::string why = WhyButtonCannotBeTapped(game, path, name);
    return why.empty() ? WhyBoardTakesNothing(game, kind) : why;
}

} // namespace

// Fixed words are tried first, then the two prefixes, and whatever is left has to read as a swipe.
// `Word` is set before any of that, so each action returned can be named in messages.
std::optional<ReplayAction> ParseReplayAction(std::string_view word) {
    ReplayAction action;
    action.Word = std::string(word);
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
    // A bare "tap:" has no path, so it falls through to the move parser instead of becoming a tap
    // on an empty path.
    if (word.starts_with("tap:") && word.size() > 4) {
        action.What = ReplayAction::Kind::Tap;
        action.Path = word.substr(4);
        return action;
    }
    // The prefix settles the kind: a bad number ends the parse here and is not tried as a swipe. A
    // bare "wait:" fails because there are no digits to read.
    if (word.starts_with("wait:")) {
        action.What = ReplayAction::Kind::Wait;
        if (ParseSeconds(word.substr(5), action.Seconds)) {
            return action;
        }
        return std::nullopt;
    }
    const std::optional<SharedMove> swipe = LevelShareCode::ParseMove(word);
    // Only swipes pass; a shared move of another kind is refused here.
    if (!swipe || swipe->What != SharedMove::Kind::Swipe) {
        return std::nullopt;
    }
    action.What = ReplayAction::Kind::Swipe;
    action.X = swipe->X;
    action.Y = swipe->Y;
    // Indexed by FlipDirection. Up on screen is towards row Y - 1; screen y grows upwards.
    static constexpr Vec2 ScreenDirections[] = {
        {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
    // The table relies on the numeric order of FlipDirection: 0 gives {0, 1}, up on screen, then
    // right, down and left. Reordering that enum without this table would turn swipes the wrong
    // way with no error.
    action.Direction = ScreenDirections[static_cast<size_t>(swipe->Direction)];
    return action;
}

std::string PerformReplayAction(HeadlessGame& game, const ReplayAction& action) {
    switch (action.What) {
    case ReplayAction::Kind::Undo:
    case ReplayAction::Kind::Redo:
    case ReplayAction::Kind::Reset:
        if (std::string why = WhyNotTaken(game, action.What); !why.empty()) {
            return why;
        }
        if (action.What == ReplayAction::Kind::Undo) {
            game.Undo();
        } else if (action.What == ReplayAction::Kind::Redo) {
            game.Redo();
        } else {
            game.Reset();
        }
        break;
    case ReplayAction::Kind::Hint:
        if (!game.PlayHint()) {
            const RingsGridAnalysisManager* analysis = game.GetRefs().Analysis.Get();
            return analysis != nullptr && analysis->GetIsWinnable() == false
                       ? "the hint shows no move: the board can no longer be won"
                       : "the hint shows no move: the search could not work the board out";
        }
        break;
    case ReplayAction::Kind::Wait:
        game.RunSeconds(action.Seconds);
        break;
    case ReplayAction::Kind::Swipe: {
        const RingsGridManager* board = game.GetBoard();
        if (board == nullptr || !board->HasBoard() || action.X >= board->GetGridXSize() ||
            action.Y >= board->GetGridYSize()) {
            const int32_t columns =
                board != nullptr && board->HasBoard() ? board->GetGridXSize() : 0;
            const int32_t rows = board != nullptr && board->HasBoard() ? board->GetGridYSize() : 0;
            return "cell " + std::to_string(action.X) + "," + std::to_string(action.Y) +
                   " is not on the board of " + std::to_string(columns) + " x " +
                   std::to_string(rows) + " cells";
        }
        if (game.IsRulesPopupInTheWay()) {
            return "the rules popup covers the board: close it first with close-rules";
        }
        game.Swipe(action.X, action.Y, action.Direction);
        break;
    }
    case ReplayAction::Kind::CloseAd:
        // The player presses the interstitial's close control.
        game.GetScene().GetAds().CloseInterstitial();
        game.GetDriver().RunFrames(1);
        break;
    case ReplayAction::Kind::CloseRules:
        game.CloseRulesPopup();
        break;
    case ReplayAction::Kind::Tap:
        // A path naming nothing is a mistyped action; an element that is not
        // shown is not there to be tapped, as for a player, and the tap lands
        // on nothing.
        if (game.GetScene().Find(action.Path) == nullptr) {
            return "no UI element at " + action.Path;
        }
        game.Tap(action.Path);
        break;
    }
    return {};
}

ReplayRun PlayReplayActions(HeadlessGame& game, const std::vector<ReplayAction>& actions,
                            bool settle) {
    ReplayRun run;
    for (size_t i = 0; i < actions.size(); ++i) {
        const std::string named = "action " + std::to_string(i + 1) + " (" + actions[i].Word + ")";
        // A refusal returns at once, without settling. The actions before it stay played on the
        // game.
        if (const std::string problem = PerformReplayAction(game, actions[i]); !problem.empty()) {
            run.Refused = named + ": " + problem;
            return run;
        }
        // A board that never comes to rest is a fault of the game: the actions
        // after it would find it busy, so the run stops there and says so.
        if (settle && !game.RunUntilSettled()) {
            run.NeverRested = "the board did not come to rest: still busy " +
                              std::to_string(static_cast<int>(HeadlessGame::MaxWaitSeconds)) +
                              " s of game time after " + named;
            return run;
        }
    }
    return run;
}

void FinishLevelEnd(HeadlessGame& game, const std::vector<ReplayAction>& actions) {
    // The emptiness test must come first, since back() on an empty vector is undefined. An empty
    // list counts as not ending in a wait, so an already won level still runs to its stored end.
    const bool endsInWait = !actions.empty() && actions.back().What == ReplayAction::Kind::Wait;
    if (const RingsGridManager* board = game.GetBoard();
        !endsInWait && board != nullptr && board->GetIsLevelCompleted()) {
        game.RunUntilLevelEndStored();
    }
}

} // namespace tintrove
