/*
 * Turns a finished picture into a playable level by working backwards, then proves that level.
 * MakeCandidate counts the picture's colours, replaces some of them by the two sources a palette
 * rule mixes them from, adds decoy rules where the plan asks for them, and scatters the resulting
 * rings over a connected start shape. Prove hands the level to the solver under fixed limits, then
 * replays the shortest win on a board to sum what it shows and to rate the difficulty. Either step
 * returns nullopt for a level that will not do.
 */
#include "levelgen/Candidates.h"

#include "palette/Palette.h"
#include "solver/Solver.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace tintrove::levelgen {

namespace {

// Proofs within this many states keep `make test`'s check of the whole set to
// seconds, whatever the machine's load.
constexpr uint64_t MaxExpandedStates = 70000;

// A letter the palette lacks gives 0, the value of an empty cell.
uint32_t Packed(char letter) {
    const std::optional<PaletteColor> color = FindPaletteColor(letter);
    return color ? color->Packed : 0;
}

} // namespace

std::optional<LevelMetadata> MakeCandidate(const LevelGrid& end, PlanChoice plan,
                                           std::mt19937_64& random) {
    LevelMetadata level;
    level.GridXSize = static_cast<int32_t>(end.size());
    level.GridYSize = end.empty() ? 0 : static_cast<int32_t>(end[0].size());
    level.EndGridData = end;
    level.StartGridData.assign(end.size(),
                               std::vector<uint32_t>(end.empty() ? 0 : end[0].size(), 0));

    std::map<char, int> counts;
    for (const std::vector<uint32_t>& column : end) {
        for (const uint32_t color : column) {
            if (color == 0) {
                continue;
            }
            const std::optional<PaletteColor> known = FindPaletteColor(color);
            if (!known) {
                return std::nullopt; // only the palette's colours have rules and names
            }
            ++counts[known->Letter];
        }
    }
    const auto inPicture = [&counts](char letter) { return counts.contains(letter); };

    // The colours to mix: an even count, and a rule that makes them from two
    // colours that are not mixed themselves.
    std::vector<char> mixable;
    for (const auto& [letter, count] : counts) {
        const bool maker =
            std::any_of(PaletteRules.begin(), PaletteRules.end(), [&](const PaletteRule& rule) {
                return rule.Mix == letter && (plan.SourcesFromPicture ||
                                              (!inPicture(rule.Src1) && !inPicture(rule.Src2)));
            });
        if (count % 2 == 0 && maker) {
            mixable.push_back(letter);
        }
    }
    // The shuffle decides which colours ThreeRules takes, as it keeps the first three. Only Some
    // draws a random number per colour in the loop below.
    std::shuffle(mixable.begin(), mixable.end(), random);
    std::set<char> mixed;
    for (const char letter : mixable) {
        const bool take = plan.Mixing == Plan::All ||
                          (plan.Mixing == Plan::Some && random() % 2 == 0) ||
                          (plan.Mixing == Plan::ThreeRules && mixed.size() < 3);
        if (take) {
            mixed.insert(letter);
        }
    }

    std::map<char, int> rings = counts;
    std::set<std::tuple<char, char, char>> rules;
    for (const char letter : mixed) {
        std::vector<PaletteRule> makers;
        for (const PaletteRule& rule : PaletteRules) {
            const auto usable = [&](char source) {
                return !mixed.contains(source) && (plan.SourcesFromPicture || !inPicture(source));
            };
            if (rule.Mix == letter && usable(rule.Src1) && usable(rule.Src2)) {
                makers.push_back(rule);
            }
        }
        // The letter stays in `mixed` though it plays as itself: it keeps its own rings, no other
        // mix may use it as a source and no decoy may lead to it.
        if (makers.empty()) {
            continue; // its sources were taken by another mix
        }
        const PaletteRule rule = makers[random() % makers.size()];
        // Two cells of a mix cost one ring of each source, so 6 cells become 3 + 3 rings and the
        // ring total stays the same. An odd count would lose a ring in this division, which is why
        // only even counts were let in.
        const int half = counts[letter] / 2;
        rings[letter] -= counts[letter];
        rings[rule.Src1] += half;
        rings[rule.Src2] += half;
        rules.insert({rule.Src1, rule.Src2, rule.Mix});
    }
    if (plan.Mixing == Plan::All || plan.Mixing == Plan::ThreeRules) {
        // Decoys: rules between two colours in play that lead away from the picture.
        std::vector<PaletteRule> decoys;
        for (const PaletteRule& rule : PaletteRules) {
            if (rings[rule.Src1] > 0 && rings[rule.Src2] > 0 &&
                !rules.contains({rule.Src1, rule.Src2, rule.Mix}) && !mixed.contains(rule.Mix)) {
                decoys.push_back(rule);
            }
        }
        std::shuffle(decoys.begin(), decoys.end(), random);
        // ThreeRules fills up to three, so two mixes ask for one decoy; All asks for one however
        // many mixes it has.
        const size_t wanted =
            plan.Mixing == Plan::ThreeRules ? (rules.size() < 3 ? 3 - rules.size() : 0) : 1;
        for (size_t i = 0; i < wanted && i < decoys.size(); ++i) {
            rules.insert({decoys[i].Src1, decoys[i].Src2, decoys[i].Mix});
        }
    }
    // All passes with a decoy alone, Some needs a real mix, and ThreeRules fails when mixes and
    // decoys together fall short of three.
    if ((plan.Mixing != Plan::None && rules.empty()) ||
        (plan.Mixing == Plan::ThreeRules && rules.size() != 3)) {
        return std::nullopt;
    }
    for (const auto& [src1, src2, mix] : rules) {
        level.MixingRules.emplace_back(Packed(src1), Packed(src2), Packed(mix));
    }

    std::vector<uint32_t> bag;
    for (const auto& [letter, count] : rings) {
        bag.insert(bag.end(), static_cast<size_t>(std::max(count, 0)), Packed(letter));
    }
    const int32_t width = level.GridXSize;
    const int32_t height = level.GridYSize;
    // Both checks guard the modulo draws below: an empty board would divide by a zero width, and
    // with more rings than cells the frontier would run out.
    if (bag.empty() || bag.size() > static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return std::nullopt;
    }
    // A connected shape of start cells, grown from a random cell.
    std::vector<std::pair<int32_t, int32_t>> shape = {
        {static_cast<int32_t>(random() % static_cast<uint64_t>(width)),
         static_cast<int32_t>(random() % static_cast<uint64_t>(height))}};
    std::set<std::pair<int32_t, int32_t>> inShape(shape.begin(), shape.end());
    while (shape.size() < bag.size()) {
        // A free cell that touches two shape cells is listed twice and so is twice as likely to be
        // drawn, which favours compact shapes.
        std::vector<std::pair<int32_t, int32_t>> frontier;
        for (const auto& [x, y] : shape) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const std::pair<int32_t, int32_t> next{x + dx, y + dy};
                if (next.first >= 0 && next.second >= 0 && next.first < width &&
                    next.second < height && !inShape.contains(next)) {
                    frontier.push_back(next);
                }
            }
        }
        const auto next = frontier[random() % frontier.size()];
        shape.push_back(next);
        inShape.insert(next);
    }
    // The bag is filled colour by colour, so without this shuffle equal rings would lie together
    // along the growth order.
    std::shuffle(bag.begin(), bag.end(), random);
    for (size_t i = 0; i < bag.size(); ++i) {
        level.StartGridData[static_cast<size_t>(shape[i].first)]
                           [static_cast<size_t>(shape[i].second)] = bag[i];
    }
    return level;
}

std::optional<Candidate> Prove(const LevelMetadata& level) {
    std::string error;
    const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, error);
    if (!model) {
        return std::nullopt;
    }
    SolveLimits limits;
    limits.MaxMoves = 24;
    limits.TimeoutSeconds = 10.0;
    limits.MaxExpanded = MaxExpandedStates;
    const SolveResult result = SolveLevel(*model, limits);
    // A level won without a move is dropped, along with any the solver does not settle as solvable
    // within the limits.
    if (result.Verdict != SolveVerdict::Solvable || result.Solution.empty()) {
        return std::nullopt;
    }
    Candidate candidate;
    candidate.Level = level;
    candidate.Optimum = static_cast<int>(result.Solution.size());
    candidate.Level.BestMovesCount = candidate.Optimum;
    candidate.Expanded = result.Expanded;
    // The events read are those of the last move, so they are summed after each one. Finished
    // stacks are collected before the first move, as WinsWithout in lessonfind does too.
    BoardModel board(*model);
    board.CollectFinishedStacks();
    for (const ModelMove& move : result.Solution) {
        board.Play(move);
        candidate.Shown.Merges += board.GetLastEvents().Merges;
        candidate.Shown.MergesToBottom += board.GetLastEvents().MergesToBottom;
        candidate.Shown.Returns += board.GetLastEvents().Returns;
    }
    int rings = 0;
    for (const auto& column : level.StartGridData) {
        rings += static_cast<int>(
            std::count_if(column.begin(), column.end(), [](uint32_t ring) { return ring != 0; }));
    }
    // Moves weigh most: an optimum of 6 with 3 rules and 8 rings gives 60 + 12 + 8 = 80.
    candidate.Difficulty =
        candidate.Optimum * 10 + static_cast<int>(level.MixingRules.size()) * 4 + rings;
    return candidate;
}

} // namespace tintrove::levelgen
