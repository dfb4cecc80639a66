// Looks for the smallest levels that cannot be won without one idea: a ring
// that flips back from a landed stack, or a merged pair that goes to the
// bottom of its stack. Small boards, every start layout of a few colours and
// every split of the rings into destinations are tried; a level is kept when
// its shortest win shows the idea, best when the search that forbids the idea
// finds no win at all. Prints the best few as level texts for a designer.
//
//     lessonfind return|bottom [--show N]
#include "ToolArguments.h"
#include "core/LevelText.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"
#include "solver/StateTable.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace tintrove::lessonfind {
namespace {

// Packed as red, green, blue, alpha from the top byte down; the full alpha keeps each colour apart
// from 0, the empty cell.
constexpr uint32_t Red = 0xFF0000FFu;
constexpr uint32_t Green = 0x00FF00FFu;
constexpr uint32_t Blue = 0x0000FFFFu;
constexpr uint32_t Yellow = 0xFFFF00FFu;
constexpr uint32_t Magenta = 0xFF00FFFFu;

enum class Idea { Return, Bottom };

// One such event in a move is enough. WinsWithout uses this to forbid the idea, Run to look for
// it.
bool Shows(Idea idea, const PlayEvents& events) {
    return idea == Idea::Return ? events.Returns > 0 : events.MergesToBottom > 0;
}

// Breadth-first over every state reachable without the idea; true when one of
// them is a win.
bool WinsWithout(const SolverLevel& level, Idea idea) {
    // There is no cap on moves here, unlike the solver call in Run, so a false result covers wins
    // of any length.
    BoardModel board(level);
    board.CollectFinishedStacks();
    StateTable states;
    std::vector<uint8_t> key;
    board.AppendKey(key);
    bool added = false;
    std::deque<uint32_t> open = {states.Insert(key.data(), key.size(), added)};
    BoardModel next(level);
    while (!open.empty()) {
        board.LoadKey(states.Key(open.front()));
        open.pop_front();
        // Testing here rather than after a move also covers a start that is empty once its
        // finished stacks are gone.
        if (board.IsEmpty()) {
            return true;
        }
        for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
            for (uint8_t d = 0; d < 4; ++d) {
                const ModelMove move{level.CellX(cell), level.CellY(cell),
                                     static_cast<ModelDirection>(d)};
                // Play changes the board it is called on, so each move starts from a fresh copy.
                next = board;
                // A move that shows the idea is dropped with everything behind it, so each state
                // in the queue is reached without the idea. The last test cuts boards that can no
                // longer be won, which saves work without changing the answer.
                if (next.Play(move) != MoveOutcome::Rested || Shows(idea, next.GetLastEvents()) ||
                    !next.CanStillBeWon()) {
                    continue;
                }
                key.clear();
                next.AppendKey(key);
                // Insert sets `added` only for a key not seen before, so a state enters the queue
                // once and the search comes to an end.
                const uint32_t id = states.Insert(key.data(), key.size(), added);
                if (added) {
                    open.push_back(id);
                }
            }
        }
    }
    return false;
}

struct Found {
    std::string Text;
    int Optimum = 0;
    int Rings = 0;
    int Cells = 0;
    int Rules = 0;
    bool Needed = false; // no win without the idea
    std::string Solution;
};

// Ends holds the mixes as well as the sources, since a destination may ask for either.
struct RuleSet {
    std::vector<ColorMixingRule> Rules;
    std::vector<uint32_t> Sources; // colours a start cell may hold
    std::vector<uint32_t> Ends;    // colours a destination may take
};

// Nested loops build each level from a rule set, a board size, a start layout and a ring split;
// the filters then run from cheap to costly, and the survivors are sorted and printed. Returns 2
// for a bad command line and 0 otherwise, even when nothing was found.
int Run(int argc, char** argv) {
    const char* usage = "usage: lessonfind return|bottom [--show N]";
    if (argc >= 2 && tools::IsHelp(argv[1])) {
        std::printf("%s\n", usage);
        return 0;
    }
    if (argc < 2 || (std::string(argv[1]) != "return" && std::string(argv[1]) != "bottom")) {
        return tools::BadArguments("lessonfind", "the first word is return or bottom", usage);
    }
    const Idea idea = std::string(argv[1]) == "return" ? Idea::Return : Idea::Bottom;
    size_t show = 8;
    // The option is read only as the third of exactly four words; another third word, or any other
    // count but two, ends in the error below.
    if (argc == 4 && std::string(argv[2]) == "--show") {
        uint64_t value = 0;
        if (!tools::ParseWholeNumber(argv[3], value) || value > 1000) {
            return tools::BadArguments("lessonfind", "--show needs a whole number up to 1000",
                                       usage);
        }
        show = static_cast<size_t>(value);
    } else if (argc != 2) {
        return tools::BadArguments("lessonfind", "expected only --show N after the idea", usage);
    }
    const std::vector<RuleSet> ruleSets = {
        {{ColorMixingRule(Red, Green, Yellow)}, {Red, Green}, {Red, Green, Yellow}},
        {{ColorMixingRule(Red, Green, Yellow), ColorMixingRule(Red, Blue, Magenta)},
         {Red, Green, Blue},
         {Red, Green, Blue, Yellow, Magenta}},
    };
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{3, 1}, {4, 1}, {2, 2}, {5, 1},
                                                            {3, 2}, {6, 1}, {4, 2}};
    // Layouts grow as (sources + 1) to the power of cells: 3^8 = 6561 with two sources, 4^4 = 256
    // with three, each still to be multiplied by the ring splits.
    const auto smallEnough = [](const RuleSet& rules, int cells) {
        return cells <= (rules.Sources.size() == 2 ? 8 : 4);
    };

    std::vector<Found> found;
    for (const RuleSet& rules : ruleSets) {
        for (const auto& [width, height] : sizes) {
            const int cells = width * height;
            if (!smallEnough(rules, cells)) {
                continue;
            }
            const size_t choices = rules.Sources.size() + 1;
            size_t layouts = 1;
            for (int i = 0; i < cells; ++i) {
                layouts *= choices;
            }
            for (size_t code = 0; code < layouts; ++code) {
                std::vector<uint32_t> start(static_cast<size_t>(cells), 0);
                int rings = 0;
                // The code is read as digits in base `choices`, 0 for an empty cell. With two
                // sources, code 5 has the digits 2, 1, 0: green on the first cell, red on the
                // second, nothing after.
                for (size_t c = 0, rest = code; c < start.size(); ++c, rest /= choices) {
                    const size_t pick = rest % choices;
                    start[c] = pick == 0 ? 0 : rules.Sources[pick - 1];
                    rings += pick == 0 ? 0 : 1;
                }
                if (rings < 3 || rings > 6) {
                    continue;
                }
                // Every split of the rings over the destination colours.
                const size_t colours = rules.Ends.size();
                std::vector<int> split(colours, 0);
                // Counts like an odometer, each colour from 0 to `rings`, and gives false once all
                // have wrapped to 0. Three rings over three colours run through 64 settings, of
                // which 10 add up to three and pass the total check below.
                const auto next = [&]() {
                    for (size_t i = 0; i < colours; ++i) {
                        if (++split[i] <= rings) {
                            return true;
                        }
                        split[i] = 0;
                    }
                    return false;
                };
                while (next()) {
                    int total = 0;
                    for (const int s : split) {
                        total += s;
                    }
                    if (total != rings) {
                        continue;
                    }
                    LevelMetadata level;
                    level.GridXSize = width;
                    level.GridYSize = height;
                    level.StartGridData.assign(static_cast<size_t>(width),
                                               std::vector<uint32_t>(static_cast<size_t>(height)));
                    // Copied while the start grid is still empty; later it would carry the start
                    // rings along.
                    level.EndGridData = level.StartGridData;
                    size_t endCell = 0;
                    std::vector<size_t> occupied;
                    for (int y = 0; y < height; ++y) {
                        for (int x = 0; x < width; ++x) {
                            const uint32_t ring = start[static_cast<size_t>(y * width + x)];
                            level.StartGridData[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                                ring;
                            if (ring != 0) {
                                occupied.push_back(static_cast<size_t>(y * width + x));
                            }
                        }
                    }
                    // Destinations fill the start's occupied cells in row order, one colour after
                    // the other: a split of 2, 0, 1 gives red, red, yellow. The total check makes
                    // the split add up to the size of `occupied`, so the index stays inside. Cell
                    // 4 on a board 3 wide is x 1, y 1.
                    for (size_t c = 0; c < colours; ++c) {
                        for (int k = 0; k < split[c]; ++k, ++endCell) {
                            const size_t at = occupied[endCell];
                            level.EndGridData[at % static_cast<size_t>(width)]
                                             [at / static_cast<size_t>(width)] = rules.Ends[c];
                        }
                    }
                    level.MixingRules = rules.Rules;
                    std::string error;
                    const std::optional<SolverLevel> model =
                        SolverLevel::FromMetadata(level, error);
                    if (!model) {
                        continue;
                    }
                    SolveLimits limits;
                    // A level not solved within 8 moves and a second of search is dropped, as is
                    // one won in fewer than two moves.
                    limits.MaxMoves = 8;
                    limits.TimeoutSeconds = 1;
                    const SolveResult result = SolveLevel(*model, limits);
                    if (result.Verdict != SolveVerdict::Solvable || result.Solution.size() < 2) {
                        continue;
                    }
                    // The shortest win shows the idea, and only this idea.
                    BoardModel board(*model);
                    board.CollectFinishedStacks();
                    bool shows = false;
                    bool other = false;
                    std::string moves;
                    for (const ModelMove& move : result.Solution) {
                        board.Play(move);
                        shows |= Shows(idea, board.GetLastEvents());
                        // Only the return idea rules out the other one; a level for the bottom
                        // idea may show returns too.
                        other |= idea == Idea::Return && board.GetLastEvents().MergesToBottom > 0;
                        moves += " " + MoveText(move);
                    }
                    if (!shows || other) {
                        continue;
                    }
                    // Runs last, since this search has no limits and is worth its time only for a
                    // level that passed the other tests.
                    const bool needed = !WinsWithout(*model, idea);
                    level.BestMovesCount = static_cast<int32_t>(result.Solution.size());
                    found.push_back(
                        {WriteLevelText(width, height, level.StartGridData, level.EndGridData,
                                        level.BestMovesCount, level.MixingRules),
                         level.BestMovesCount, rings, cells, static_cast<int>(rules.Rules.size()),
                         needed, moves});
                }
            }
        }
    }
    // False sorts before true, so a needed level with an optimum of 6 stands before one not needed
    // with 2; equal ones keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tuple(!a.Needed, a.Optimum, a.Rules, a.Rings, a.Cells) <
               std::tuple(!b.Needed, b.Optimum, b.Rules, b.Rings, b.Cells);
    });
    // The count goes to stderr, which leaves stdout to the level texts; it covers all levels kept,
    // not just those shown.
    std::fprintf(stderr, "%zu levels show the idea on their shortest win\n", found.size());
    for (size_t i = 0; i < found.size() && i < show; ++i) {
        std::printf("%s\n    optimum %d, rings %d%s:%s\n", found[i].Text.c_str(), found[i].Optimum,
                    found[i].Rings, found[i].Needed ? ", needed to win" : "",
                    found[i].Solution.c_str());
    }
    return 0;
}

} // namespace
} // namespace tintrove::lessonfind

int main(int argc, char** argv) {
    return tintrove::lessonfind::Run(argc, argv);
}
