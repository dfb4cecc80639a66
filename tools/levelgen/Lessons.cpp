/*
 * Settles three questions about a lesson's idea: which plans to draw candidates from, whether a
 * candidate's recorded events fit the idea, and whether the level can be won without it. The first
 * two are plain lookups. The third walks the board's states exhaustively and costs far more, so it
 * suits candidates that have already passed the second.
 */
#include "levelgen/Lessons.h"

#include "solver/StateTable.h"

#include <deque>

namespace tintrove::levelgen {

namespace {

// Tells only Return and Bottom apart: any other idea would be read as Bottom, so NeedsIdea turns
// Stack and Mix away before calling this.
bool Shows(Idea idea, const PlayEvents& events) {
    return idea == Idea::Return ? events.Returns > 0 : events.MergesToBottom > 0;
}

} // namespace

std::vector<PlanChoice> LessonPlans(Idea idea) {
    switch (idea) {
    case Idea::Stack:
        return {{Plan::None, false}};
    case Idea::Mix:
        return {{Plan::Some, false}};
    case Idea::Return:
    case Idea::Bottom:
        return {{Plan::Some, false}, {Plan::Some, true}, {Plan::All, true}};
    }
    return {};
}

bool ShowsOnlyIdea(const Candidate& candidate, Idea idea) {
    const PlayEvents& shown = candidate.Shown;
    switch (idea) {
    case Idea::Stack:
        return shown.Merges == 0 && shown.Returns == 0;
    case Idea::Mix:
        return shown.Merges > 0 && shown.Returns == 0 && shown.MergesToBottom == 0;
    case Idea::Return:
        return shown.Returns > 0 && shown.MergesToBottom == 0;
    case Idea::Bottom:
        // The ring left over from a pair merged at the bottom mostly flips back.
        return shown.MergesToBottom > 0;
    }
    return false;
}

bool NeedsIdea(const LevelMetadata& level, Idea idea) {
    if (idea == Idea::Stack || idea == Idea::Mix) {
        return false;
    }
    std::string error;
    const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, error);
    // A level the solver cannot model counts as not needing the idea, so the claim is never made
    // without a completed search.
    if (!model) {
        return false;
    }
    // Breadth-first over every state reachable without the idea.
    BoardModel board(*model);
    board.CollectFinishedStacks();
    StateTable states;
    std::vector<uint8_t> key;
    board.AppendKey(key);
    bool added = false;
    std::deque<uint32_t> open = {states.Insert(key.data(), key.size(), added)};
    BoardModel next(*model);
    while (!open.empty()) {
        board.LoadKey(states.Key(open.front()));
        open.pop_front();
        if (board.IsEmpty()) {
            return false;
        }
        for (int32_t cell = 0; cell < model->CellCount(); ++cell) {
            for (uint8_t d = 0; d < 4; ++d) {
                const ModelMove move{model->CellX(cell), model->CellY(cell),
                                     static_cast<ModelDirection>(d)};
                // Every move starts from a fresh copy of the board, because Play changes it even
                // when the move is then rejected.
                next = board;
                if (next.Play(move) != MoveOutcome::Rested || Shows(idea, next.GetLastEvents()) ||
                    !next.CanStillBeWon()) {
                    continue;
                }
                key.clear();
                next.AppendKey(key);
                const uint32_t id = states.Insert(key.data(), key.size(), added);
                // A state met before is not queued again, which is what lets the search end.
                if (added) {
                    open.push_back(id);
                }
            }
        }
    }
    // The queue ran dry without an empty board, so every win must use the idea.
    return true;
}

} // namespace tintrove::levelgen
