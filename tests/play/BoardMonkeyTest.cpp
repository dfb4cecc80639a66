// The monkey: random play on every shipped level and on random levels with
// merges and returned rings, through the pointer input the front end fills
// (swipes as presses, drags and releases; undo, redo, reset, the hint, the
// rules popup and the settings by tapping their buttons, and now and then the
// hinted move swiped), with waits of random length and frames from 1 to 1000
// per second. Now and then two to five undos, redos and resets come with no
// frame between them, as a held Ctrl+Z repeats or fast taps give them. After
// every action a board that says it rests must hold its rings at their places.
// A burst of one to four actions, close together, is followed by a wait for
// rest, and then:
// - the board comes to rest within a bound of game time;
// - every ring is in exactly one place, resting at its place;
// - a board seen at rest after N moves is seen exactly so whenever it is back
//   at N moves: after an undo it equals the board before the undone move,
//   after the whole history is undone (by undos or a reset) the start, and
//   after a redo the board the redone move left;
// - after moves made on a resting board, the logical state equals the rules
//   model's (src/solver/BoardModel), the board as the hint's search reads it
//   is that state too, a refused swipe is one the rules refuse, and a hinted
//   move is one they take.
// TINTROVE_MONKEY_EVENTS sets how many input events the run plays (`make soak`
// plays a million); a failure prints the level, the seed and the actions.
#include "../solver/TestLevel.h"
#include "../support/ShippedLevels.h"
#include "../support/SwipeDirection.h"
#include "PlayDriver.h"
#include "board/RingsGridPositionReader.h"
#include "core/LevelText.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHintManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <random>

namespace tintrove::play {
namespace {

int64_t EventBudget() {
    const char* events = std::getenv("TINTROVE_MONKEY_EVENTS");
    return events != nullptr ? std::max<int64_t>(1, std::atoll(events)) : 60000;
}

// TINTROVE_MONKEY_ONLY="LEVEL NAME:SEED" replays the one run a failure names.
std::optional<std::pair<std::string, uint64_t>> OnlyRun() {
    const char* only = std::getenv("TINTROVE_MONKEY_ONLY");
    const std::string text = only != nullptr ? only : "";
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(0, colon),
                          static_cast<uint64_t>(std::atoll(text.c_str() + colon + 1)));
}

struct PlayLevel {
    std::string Name;
    std::string Text;
    LevelMetadata Metadata;
};

std::vector<PlayLevel> Levels() {
    std::vector<PlayLevel> levels;
    for (const ShippedLevel& level : LoadShippedLevels().Levels) {
        levels.push_back({level.Name, level.Text, level.Metadata});
    }
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        const LevelMetadata level = testlevel::RandomLevel(seed, 4, 12, 1);
        levels.push_back({"random level " + std::to_string(seed),
                          WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData,
                                         level.EndGridData, 1, level.MixingRules),
                          level});
    }
    return levels;
}

// What the board must show at rest after so many moves: its logical state once
// seen there, and the rules model's when every move up to there was made on a
// resting board.
struct Expected {
    std::optional<std::string> Board;
    std::optional<BoardModel> Model;
    // The model says this move, or one before it, sends rings back and forth
    // for ever: only an undo below it brings the board to rest.
    bool Endless = false;
    // The move the game recorded for it ("none" for a swipe that found a
    // cell busy).
    std::string GameMove;
};

ModelMove MoveOf(const GridChange& change) {
    const int32_t dx = change.ToXIdx - change.FromXIdx;
    const int32_t dy = change.ToYIdx - change.FromYIdx;
    const ModelDirection direction = dy < 0   ? ModelDirection::Up
                                     : dx > 0 ? ModelDirection::Right
                                     : dy > 0 ? ModelDirection::Down
                                              : ModelDirection::Left;
    return {change.FromXIdx, change.FromYIdx, direction};
}

std::vector<uint8_t> Key(const BoardModel& board) {
    std::vector<uint8_t> key;
    board.AppendKey(key);
    return key;
}

// What a run saw, to tell that it played more than refusals and waits.
struct MonkeyStats {
    int64_t Events = 0;
    int64_t Moves = 0;
    int64_t ModelChecks = 0;   // resting boards compared with the rules model
    int64_t RevisitChecks = 0; // resting boards compared with one seen at the same step
    int64_t RedoChecks = 0;    // of those, boards a redo brought back
    int64_t HintsFollowed = 0;
    int64_t Wins = 0;
    // Boards the model or the monkey found sending rings round for ever,
    // undone before the wait for rest.
    int64_t Endless = 0;
};

class Monkey {
public:
    Monkey(const PlayLevel& level, uint64_t seed, MonkeyStats& stats)
        : Level(level), Seed(seed), Random(seed), Player(level.Name, level.Text, seed),
          Stats(stats) {
        std::string error;
        Model = SolverLevel::FromMetadata(level.Metadata, error);
        for (const auto& column : level.Metadata.StartGridData) {
            for (const uint32_t ring : column) {
                RingCount += ring != 0 ? 1 : 0;
            }
        }
    }

    // Plays until `budget` input events are used or something is wrong;
    // returns the events used.
    int64_t Play(int64_t budget) {
        Budget = budget;
        Player.GetGame().StartLevel();
        if (Player.Board().GetIsLevelCompleted()) {
            return 1; // won as it starts: nothing to play
        }
        Player.CloseRulesPopup();
        ++Events;
        StartExpectations();
        if (!RestAndCheck()) {
            return Events;
        }
        while (Events < budget && !Failed) {
            ChooseFrameLength();
            const int burst = Pick(1, 4);
            for (int i = 0; i < burst && !Failed; ++i) {
                Act();
                CheckRestIsTrue();
                if (i + 1 < burst) {
                    Wait(Chance() < 0.3 ? 0.0f : Uniform(0.0f, 0.4f));
                }
            }
            if (!Failed) {
                RestAndCheck();
            }
        }
        return Events;
    }

    bool HasFailed() const { return Failed; }

private:
    float Chance() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Random); }
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(Random);
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random); }

    void Note(const std::string& action) {
        Trace.push_back(action);
        if (Trace.size() > 80) {
            Trace.pop_front();
        }
    }
    void Fail(const std::string& what) {
        std::string trace;
        for (const std::string& action : Trace) {
            trace += "  " + action + "\n";
        }
        ADD_FAILURE() << Level.Name << ", seed " << Seed << ", after " << Events
                      << " events: " << what << "\nlevel text: " << Level.Text
                      << "\nreplay it with TINTROVE_MONKEY_ONLY=\"" << Level.Name << ":" << Seed
                      << "\" TINTROVE_MONKEY_EVENTS=" << Budget
                      << "\nthe last actions, oldest first:\n"
                      << trace;
        Failed = true;
    }

    // Mostly ordinary frame rates; now and then very slow or very fast ones,
    // or every frame a different length.
    void ChooseFrameLength() {
        const float r = Chance();
        const float fps = r < 0.6f    ? Uniform(30.0f, 144.0f)
                          : r < 0.75f ? Uniform(1.0f, 30.0f)
                                      : Uniform(144.0f, 1000.0f);
        Jitter = r >= 0.9f;
        Player.SetDelta(1.0f / fps);
    }

    // Every input frame goes through here: it is one event, and the history
    // mirror sees every step count the frame leaves.
    void Input(bool down, bool held, bool up, Vec2 at) {
        if (Jitter) {
            Player.SetDelta(1.0f / Uniform(1.0f, 1000.0f));
        }
        const bool covered = Player.IsCovered();
        Player.Frame(down, held, up, at);
        ++Events;
        SeeSteps(covered);
    }
    void Wait(float seconds) {
        ++Events;
        for (const double end = Player.Now() + seconds; Player.Now() < end - 1e-9;) {
            Player.Frame(false, false, false, {});
            SeeSteps();
        }
    }
    // A frame in which a key goes down, as a held key repeats it.
    void PressKey(KeyPress press) {
        if (Jitter) {
            Player.SetDelta(1.0f / Uniform(1.0f, 1000.0f));
        }
        Player.KeyFrame(press);
        ++Events;
        SeeSteps();
    }
    bool Tap(const char* path) {
        const std::optional<Vec2> at = Player.ScreenPointOf(path);
        const SceneNode* node = Player.GetScene().Find(path);
        if (!at || node == nullptr || !node->IsActiveInHierarchy()) {
            return false;
        }
        Input(true, true, false, *at);
        Input(false, false, true, *at);
        return true;
    }
    // `covered`: a screen lay over the board as the frame began, so the frame
    // must not have made a move.
    void SeeSteps(bool covered = false) {
        RestingFrames = Player.GetGame().IsBoardAtRest() ? RestingFrames + 1 : 0;
        const int32_t steps = Player.Board().GetCurStepCount();
        LowestSteps = std::min(LowestSteps, steps);
        MovedUnderCover = MovedUnderCover || (covered && steps > LastSteps);
        RoseSinceSync = RoseSinceSync || steps > LastSteps;
        LastSteps = steps;
    }

    void StartExpectations() {
        FirstCell = Player.Board().GetGridCell(0, 0);
        History.clear();
        Expected start;
        if (Model) {
            BoardModel model(*Model);
            model.RecordCollectedRings(true);
            model.CollectFinishedStacks();
            start.Model = model;
        }
        History.push_back(std::move(start));
        Undone.clear();
        LowestSteps = 0;
    }

    // One action of the player.
    void Act() {
        RingsGridManager& board = Player.Board();
        if (Player.IsRulesPopupOpen() && Chance() < 0.7f) {
            Note("close the rules");
            Tap(RulesCloseButton);
            return;
        }
        const float what = Chance();
        if (what < 0.45f) {
            CleanSwipe();
        } else if (what < 0.55f) {
            SloppyGesture();
        } else if (what < 0.63f) {
            Note("undo");
            Tap(UndoButton);
            Sync(std::nullopt);
        } else if (what < 0.67f) {
            PressesWithoutAGap();
        } else if (what < 0.72f) {
            DoubleUndo();
        } else if (what < 0.77f) {
            Note("reset");
            Tap(ResetButton);
            Sync(std::nullopt);
        } else if (what < 0.80f) {
            // No button on the game screen restarts; the flow's retry does, as
            // a button's click would, within a frame whose end clears the old
            // level away.
            Note("restart");
            board.RGOM->GameStateMgr->OnRetryButtonPressed();
            Wait(Player.GetDelta());
            StartExpectations();
        } else if (what < 0.84f) {
            CoveredSession(SettingsButton, SettingsCloseButton, "settings");
        } else if (what < 0.87f) {
            CoveredSession(RulesButton, RulesCloseButton, "rules");
        } else if (what < 0.92f) {
            Redo();
        } else if (what < 0.95f) {
            Hint();
        } else {
            const float seconds = Chance() < 0.5f ? Uniform(0.0f, 0.3f) : Uniform(0.3f, 1.5f);
            Note("wait " + std::to_string(seconds) + " s");
            Wait(seconds);
            Sync(std::nullopt);
        }
    }

    std::vector<Vec2Int> OccupiedCells() {
        std::vector<Vec2Int> cells;
        RingsGridManager& board = Player.Board();
        for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
            for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
                if (board.GetOccupiedGridCell(x, y) != nullptr) {
                    cells.push_back({x, y});
                }
            }
        }
        return cells;
    }

    // The board rests, has judged itself at rest (collected, won or lost), is
    // in play and is not covered, so a swipe's fate is the rules'.
    bool IsQuiet() {
        return Player.GetGame().IsBoardAtRest() && Player.Board().GetTimeSinceIdleStart() >= 0.0f &&
               !Player.IsCovered() && !Player.IsRulesPopupDue() &&
               !Player.Board().GetIsLevelCompleted() && !Player.Board().IsRanOutOfMoves() &&
               Player.GetGame().GetState() == GameState::InGame;
    }

    // Press on an occupied cell's centre, drag straight over 1 to 6 frames,
    // release: the move the player meant, or its refusal.
    void CleanSwipe() {
        const std::vector<Vec2Int> cells = OccupiedCells();
        if (cells.empty()) {
            Wait(0.1f);
            return;
        }
        const Vec2Int cell =
            cells[static_cast<size_t>(Pick(0, static_cast<int>(cells.size()) - 1))];
        const ModelMove move{cell.x, cell.y, static_cast<ModelDirection>(Pick(0, 3))};
        const float length = Uniform(20.0f, 150.0f);
        const int frames = Pick(1, 6);
        Note("swipe " + MoveText(move) + " " + std::to_string(static_cast<int>(length)) +
             " px in " + std::to_string(frames) + " frames of " +
             std::to_string(Player.GetDelta()) + " s");
        // A redo asked for earlier may have played meanwhile: its step is not
        // this swipe's.
        Sync(std::nullopt);
        const bool quiet = IsQuiet();
        const Vec2 from = Player.CellPoint(cell.x, cell.y);
        const Vec2 to = from + testsupport::ScreenDirection(move.Direction) * length;
        Input(true, true, false, from);
        for (int frame = 1; frame <= frames; ++frame) {
            Input(false, true, false, from + (to - from) * (static_cast<float>(frame) / frames));
        }
        Input(false, false, true, to);
        Sync(quiet && !Player.IsCovered() ? std::optional<ModelMove>(move) : std::nullopt, quiet);
    }

    // Anything a finger might do: a press anywhere near the board, drags of any
    // length and angle, turns, a hold through a pause, or no release at all.
    void SloppyGesture() {
        const bool quiet = IsQuiet();
        RingsGridManager& board = Player.Board();
        const Vec2 corner = Player.CellPoint(0, 0);
        const Vec2 far = Player.CellPoint(board.GetGridXSize() - 1, board.GetGridYSize() - 1);
        Vec2 at{Uniform(std::min(corner.x, far.x) - 150.0f, std::max(corner.x, far.x) + 150.0f),
                Uniform(std::min(corner.y, far.y) - 150.0f, std::max(corner.y, far.y) + 150.0f)};
        Note("gesture from " + std::to_string(static_cast<int>(at.x)) + "," +
             std::to_string(static_cast<int>(at.y)));
        Input(true, true, false, at);
        const int legs = Pick(1, 3);
        for (int leg = 0; leg < legs; ++leg) {
            const Vec2 step{Uniform(-40.0f, 40.0f), Uniform(-40.0f, 40.0f)};
            for (int frame = Pick(0, 4); frame > 0; --frame) {
                at = at + step;
                Input(false, true, false, at);
            }
            if (Chance() < 0.2f) {
                Wait(Uniform(0.0f, 0.3f)); // the finger rests, still down
                Input(false, true, false, at);
            }
        }
        if (Chance() < 0.9f) {
            Input(false, false, true, at);
        }
        Sync(std::nullopt, quiet);
    }

    // Two to five undos, redos and resets in consecutive frames: Ctrl+Z and
    // Ctrl+Shift+Z one a frame, as a held key repeats, or the buttons tapped
    // back to back (a press and a release each); reset has no key.
    void PressesWithoutAGap() {
        const int count = Pick(2, 5);
        std::string note = "without a gap:";
        for (int i = 0; i < count; ++i) {
            const float what = Chance();
            const bool byKey = Chance() < 0.5f;
            if (what < 0.45f) {
                note += byKey ? " ctrl+z" : " undo";
                byKey ? PressKey({U'Z', true, false, false}) : void(Tap(UndoButton));
            } else if (what < 0.8f) {
                note += byKey ? " ctrl+shift+z" : " redo";
                byKey ? PressKey({U'Z', true, true, false}) : void(Tap(RedoButton));
            } else {
                note += " reset";
                Tap(ResetButton);
            }
        }
        Note(note);
        Sync(std::nullopt);
    }

    // A board that has said it rests through a whole frame has every ring at
    // its place, whatever came before (a ring that lands off its place, where
    // its stack shrank meanwhile, is put there in the cell's next step).
    void CheckRestIsTrue() {
        if (Failed || RestingFrames < 2 || !Player.GetGame().IsBoardAtRest() ||
            Player.Board().GetIsLevelCompleted()) {
            return;
        }
        const std::string resting = testsupport::CheckRestingPlacement(Player.Board());
        if (!resting.empty()) {
            Fail("the board says it rests, but a ring is not at its place:\n" + resting);
        }
    }

    // Two taps on undo 17 to 150 ms apart, at frames short enough to part them.
    void DoubleUndo() {
        const float gap = Uniform(0.017f, 0.150f);
        const float delta = Player.GetDelta();
        Player.SetDelta(std::min(delta, Uniform(0.004f, gap / 2.0f)));
        Note("undo, undo " + std::to_string(static_cast<int>(gap * 1000.0f)) + " ms later");
        const double first = Player.Now();
        Tap(UndoButton);
        Wait(std::max(0.0f, gap - static_cast<float>(Player.Now() - first) - Player.GetDelta()));
        Tap(UndoButton);
        Player.SetDelta(delta);
        Sync(std::nullopt);
    }

    // A tap on redo. Mostly the monkey then waits for rest, so whatever the
    // step count gains is the redo's and the board must be the one the move
    // left before it was undone; otherwise play goes straight on and a redo
    // played later is taken for a new move.
    void Redo() {
        const bool waits = Chance() < 0.7f;
        Note(waits ? "redo, then wait for rest" : "redo");
        Tap(RedoButton);
        if (waits && !Player.RunUntilRest(10.0 + 0.3 * Player.Board().GetCurStepCount())) {
            Sync(std::nullopt);
            return;
        }
        Sync(std::nullopt, false, waits);
    }

    // A tap on the hint; now and then the monkey waits for the hand and, on a
    // resting board, swipes the move it shows, which the rules must take.
    void Hint() {
        Note("hint");
        Tap(HintButton);
        Sync(std::nullopt);
        if (Chance() < 0.5f) {
            return;
        }
        const InGameHintManager& hint = *Player.GetGame().GetRefs().Hint;
        Player.RunUntil([&hint] { return !hint.IsFinding(); }, 0.5);
        Sync(std::nullopt);
        const std::optional<ModelMove> move = hint.GetShownMove();
        if (!move || !IsQuiet()) {
            return;
        }
        const Expected& now = History.back();
        if (now.Model && !now.Endless) {
            BoardModel trial = *now.Model;
            if (trial.Play(*move) != MoveOutcome::Rested) {
                Fail("the hint shows " + MoveText(*move) +
                     ", which the rules refuse or never rest");
                return;
            }
        }
        ++Stats.HintsFollowed;
        Note("swipe the hinted " + MoveText(*move));
        const Vec2 from = Player.CellPoint(move->X, move->Y);
        const Vec2 to = from + testsupport::ScreenDirection(move->Direction) * 80.0f;
        Input(true, true, false, from);
        for (int frame = 1; frame <= 3; ++frame) {
            Input(false, true, false, from + (to - from) * (static_cast<float>(frame) / 3.0f));
        }
        Input(false, false, true, to);
        Sync(*move, true);
    }

    // A screen over the board: open it, drag and tap on it (over the board
    // too), close it. Nothing on the board may move meanwhile.
    void CoveredSession(const char* open, const char* close, const char* name) {
        Note(std::string("open the ") + name);
        if (!Tap(open) || !Player.IsCovered()) {
            Sync(std::nullopt);
            return;
        }
        Sync(std::nullopt);
        LastSteps = Player.Board().GetCurStepCount();
        MovedUnderCover = false;
        const std::vector<Vec2Int> cells = OccupiedCells();
        for (int drag = Pick(1, 3); drag > 0; --drag) {
            Vec2 from = Player.ScreenPointOf(SoundSlider).value_or(Vec2{540.0f, 960.0f});
            if (!cells.empty() && Chance() < 0.5f) {
                const Vec2Int cell =
                    cells[static_cast<size_t>(Pick(0, static_cast<int>(cells.size()) - 1))];
                from = Player.CellPoint(cell.x, cell.y);
            }
            const Vec2 to = from + Vec2{Uniform(-200.0f, 200.0f), Uniform(-200.0f, 200.0f)};
            Input(true, true, false, from);
            Input(false, true, false, (from + to) * 0.5f);
            Input(false, true, false, to);
            Input(false, false, true, to);
        }
        // A drag may end on the screen's own close control; what follows
        // reaches the board again.
        const bool undisturbed = !MovedUnderCover;
        Note(std::string("close the ") + name);
        Tap(close);
        Wait(0.35f);
        if (!undisturbed) {
            Fail(std::string("a drag under the open ") + name + " was taken as a move");
        }
        Sync(std::nullopt);
    }

    // Brings the mirror of the history up to the step count: entries undone
    // since the last look go to the redo mirror, new ones come (from it when
    // `redone`, so they carry what was seen there), the one a swipe on a
    // resting board made carries the model's prediction.
    void Sync(std::optional<ModelMove> intended, bool quiet = false, bool redone = false) {
        RingsGridManager& board = Player.Board();
        if (!FirstCell) {
            // The level started again: a tap on a screen's retry, say, that
            // lay under a swipe.
            Note("the level started again");
            Restarted = true;
            StartExpectations();
        }
        const int32_t steps = board.GetCurStepCount();
        // Waits for rest take no input, so steps only fell while unobserved.
        LowestSteps = std::min(LowestSteps, steps);
        const size_t kept = static_cast<size_t>(LowestSteps) + 1;
        const bool oneNewMove = steps == LowestSteps + 1 && kept == History.size();
        // A move made and undone again since the last look has replaced
        // whatever waited to be redone.
        if (RoseSinceSync && !redone) {
            Undone.clear();
        }
        RoseSinceSync = false;
        while (History.size() > kept) {
            Undone.push_back(std::move(History.back()));
            History.pop_back();
        }
        const std::string problems = Player.CheckEveryRingInOnePlace();
        if (!problems.empty()) {
            Fail("not every ring is in exactly one place:\n" + problems);
            return;
        }
        if (!board.GetIsLevelCompleted() &&
            testsupport::AllRings(Player.GetScene()).size() != RingCount) {
            Fail("rings came or went: " +
                 std::to_string(testsupport::AllRings(Player.GetScene()).size()) + " of " +
                 std::to_string(RingCount));
            return;
        }
        if (quiet && intended && !Restarted && steps == LowestSteps && History.back().Model &&
            !History.back().Endless && History.back().Model->IsLegal(*intended)) {
            Fail("a legal swipe " + MoveText(*intended) + " on a resting board was refused");
            return;
        }
        while (History.size() < static_cast<size_t>(steps) + 1) {
            // Steps the frames cannot see (a move made and undone within one
            // frame) may have replaced what waited to be redone: the move the
            // game redid tells.
            if (redone && !Undone.empty() && Undone.back().GameMove != GameMoveAt(History.size())) {
                Undone.clear();
            }
            if (redone && !Undone.empty()) {
                History.push_back(std::move(Undone.back()));
                Undone.pop_back();
                Stats.RedoChecks += History.back().Board ? 1 : 0;
                continue;
            }
            Undone.clear();
            ++Stats.Moves;
            Expected next;
            next.GameMove = GameMoveAt(History.size());
            next.Endless = History.back().Endless;
            const auto& changes = board.GetMoveHistory().GetGridChanges().back().Changes;
            if (oneNewMove && quiet && !Restarted && History.back().Model && !next.Endless &&
                !changes.empty()) {
                const ModelMove move = MoveOf(changes.front());
                if (intended && !(move == *intended)) {
                    Fail("the swipe " + MoveText(*intended) + " moved " + MoveText(move));
                    return;
                }
                BoardModel model = *History.back().Model;
                switch (model.Play(move)) {
                case MoveOutcome::Rested:
                    next.Model = model;
                    break;
                case MoveOutcome::NeverRests:
                    next.Endless = true;
                    break;
                case MoveOutcome::Illegal:
                    Fail("the game made the move " + MoveText(move) + " that the rules refuse");
                    return;
                }
            }
            History.push_back(std::move(next));
        }
        LowestSteps = steps;
    }

    // The move of the game's history entry that brought it to `steps` moves.
    std::string GameMoveAt(size_t steps) {
        const auto& entries = Player.Board().GetMoveHistory().GetGridChanges();
        if (steps == 0 || steps > entries.size()) {
            return "";
        }
        const auto& changes = entries[steps - 1].Changes;
        return changes.empty() ? "none" : MoveText(MoveOf(changes.front()));
    }

    // Over a few frames the board never rests while no ring moves.
    bool IsFrozen() {
        HeadlessGame& game = Player.GetGame();
        for (int frame = 0; frame < 5; ++frame) {
            if (game.IsBoardAtRest() || !game.AreAllRingsIdle()) {
                return false;
            }
            game.GetDriver().RunFrames(1);
        }
        return true;
    }

    // Waits for rest and checks the resting board; false when something is wrong.
    bool RestAndCheck() {
        RingsGridManager& board = Player.Board();
        // A move the model knows to send rings round for ever is undone first.
        for (int tries = 0; tries < 100 && History.back().Endless && !Failed; ++tries) {
            Note("undo (the model says this never rests)");
            Stats.Endless += tries == 0 ? 1 : 0;
            Tap(UndoButton);
            Wait(0.05f);
            Sync(std::nullopt);
        }
        const double bound = 10.0 + 0.3 * board.GetCurStepCount();
        if (!Player.RunUntilRest(bound)) {
            // Rings sent round for ever are always on their way somewhere; a
            // board that stays busy with every ring still is frozen.
            if (IsFrozen()) {
                Fail("the board is frozen: busy, with every ring at rest");
                return false;
            }
            // Moves made on a busy board have no prediction and may be endless
            // by the rules; undoing them must bring rest.
            bool predicted = true;
            for (const Expected& expected : History) {
                predicted = predicted && (expected.Model.has_value() || expected.Board.has_value());
            }
            if (predicted) {
                Fail("the board did not come to rest within " + std::to_string(bound) + " s");
                return false;
            }
            Note("reset (no rest after moves made on a busy board)");
            ++Stats.Endless;
            Tap(ResetButton);
            if (!Player.RunUntilRest(bound)) {
                Fail("the board did not come to rest after a reset");
                return false;
            }
        }
        Sync(std::nullopt);
        // A level that started again during the wait has still to run its
        // first frames.
        if (Restarted && !Failed && !Player.RunUntilRest(10.0)) {
            Fail("no rest after the level started again");
        }
        Restarted = false;
        if (Failed) {
            return false;
        }
        if (board.GetIsLevelCompleted()) {
            if (History.back().Model && !History.back().Model->IsEmpty()) {
                Fail("the game won where the rules model did not");
                return false;
            }
            return PlayAgain(GameState::LevelComplete, CompleteRetryButton, "won");
        }
        if (Player.GetGame().GetState() == GameState::LevelFailed) {
            return PlayAgain(GameState::LevelFailed, FailedRetryButton, "out of moves");
        }
        const std::string resting = testsupport::CheckRestingPlacement(board);
        if (!resting.empty()) {
            Fail("a resting ring is not at its place:\n" + resting);
            return false;
        }
        Expected& expected = History.back();
        const std::string now = Player.Describe();
        Stats.RevisitChecks += expected.Board ? 1 : 0;
        if (expected.Board && *expected.Board != now) {
            Fail("back at " + std::to_string(board.GetCurStepCount()) +
                 " moves the board differs from before:\n" + *expected.Board + "now:\n" + now);
            return false;
        }
        expected.Board = now;
        if (expected.Model) {
            ++Stats.ModelChecks;
            const std::string game = DescribeForModel(board, *Player.Hub().AllDestinationsMgr);
            const std::string model = DescribeModel(*Model, *expected.Model);
            if (game != model) {
                Fail("the game and the rules model differ:\ngame:\n" + game + "model:\n" + model);
                return false;
            }
            std::string error;
            const std::optional<BoardModel> read =
                ReadRingsGridPosition(board, *Player.Hub().AllDestinationsMgr, *Model, error);
            if (!read || Key(*read) != Key(*expected.Model)) {
                Fail("the board as the hint reads it is not the rules model's: " +
                     (read ? DescribeModel(*Model, *read) : error));
                return false;
            }
            if (expected.Model->IsEmpty()) {
                Fail("the rules model won where the game did not");
                return false;
            }
        }
        return true;
    }

    // The level's end plays out, and the retry of the screen it leads to
    // starts the level again.
    bool PlayAgain(GameState screen, const char* retry, const char* why) {
        Stats.Wins += screen == GameState::LevelComplete ? 1 : 0;
        Note(std::string(why) + "; wait for the screen");
        HeadlessGame& game = Player.GetGame();
        if (!game.RunUntil([&game, screen] { return game.GetState() == screen; })) {
            Fail(std::string(why) + ", but the screen never came");
            return false;
        }
        for (int tries = 0; tries < 20 && game.GetState() != GameState::InGame; ++tries) {
            Note("retry");
            Tap(retry);
            Wait(0.3f);
        }
        if (game.GetState() != GameState::InGame) {
            Fail("the screen's retry did not start the level again");
            return false;
        }
        Player.CloseRulesPopup();
        ++Events;
        StartExpectations();
        if (!Player.RunUntilRest(10.0)) {
            Fail("no rest after the retry");
            return false;
        }
        return true;
    }

    const PlayLevel& Level;
    uint64_t Seed;
    std::mt19937_64 Random;
    PlayDriver Player;
    std::optional<SolverLevel> Model;
    size_t RingCount = 0;
    std::vector<Expected> History;
    // Entries undone, the next to redo last.
    std::vector<Expected> Undone;
    // A cell of the board the expectations are about; a level start destroys it.
    Ref<RingsGridCellManager> FirstCell;
    bool Restarted = false;
    int32_t LowestSteps = 0;
    int32_t LastSteps = 0;
    bool MovedUnderCover = false;
    // Frames in a row, up to now, at whose end the board said it rests.
    int RestingFrames = 0;
    bool RoseSinceSync = false;
    bool Jitter = false;
    int64_t Events = 0;
    int64_t Budget = 0;
    bool Failed = false;
    std::deque<std::string> Trace;
    MonkeyStats& Stats;
};

TEST(BoardMonkeyTest, RandomPlayThroughThePointerKeepsUndoExactAndTheBoardComingToRest) {
    const std::vector<PlayLevel> levels = Levels();
    ASSERT_GT(levels.size(), 64u);
    const int64_t budget = EventBudget();
    const int64_t perLevel = std::max<int64_t>(150, budget / static_cast<int64_t>(levels.size()));
    MonkeyStats stats;
    if (const auto only = OnlyRun()) {
        for (const PlayLevel& level : levels) {
            if (level.Name == only->first) {
                // The budget a failure names is that one run's.
                Monkey(level, only->second, stats).Play(budget);
                return;
            }
        }
        FAIL() << "no level named " << only->first;
    }
    for (uint64_t round = 0; stats.Events < budget; ++round) {
        for (size_t i = 0; i < levels.size() && stats.Events < budget; ++i) {
            Monkey monkey(levels[i], round * 1000 + i + 1, stats);
            stats.Events += monkey.Play(perLevel);
            if (monkey.HasFailed()) {
                return;
            }
        }
    }
    std::cout << "the monkey played " << stats.Events << " input events on " << levels.size()
              << " levels: " << stats.Moves << " moves, " << stats.Wins << " wins, "
              << stats.RevisitChecks << " boards compared with the same step seen before ("
              << stats.RedoChecks << " after a redo), " << stats.ModelChecks
              << " with the rules model, " << stats.Endless
              << " boards that would never rest undone, " << stats.HintsFollowed
              << " hinted moves swiped\n";
    // A run that never got to compare anything proves nothing.
    EXPECT_GT(stats.RevisitChecks, 0);
    EXPECT_GT(stats.ModelChecks, 0);
    EXPECT_GT(stats.RedoChecks, 0);
    EXPECT_GT(stats.HintsFollowed, 0);
}

} // namespace
} // namespace tintrove::play
