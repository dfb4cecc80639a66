// Builds the shipped level set: candidate levels from a motif (the end-layout
// picture), a connected shape of playable cells and a colour plan with mixing
// rules; keeps only those the solver proves, with their optimum as
// BestMovesCount; orders them by difficulty into the catalogue's groups and
// draws each target picture. The same seed gives the same set.
//
//     levelgen [--seed N] [--levels N] [LEVELS_FOLDER]
//
// The first six levels of the folder are kept as they are: they open the
// play order with one idea each (a plain stack, a mix, a ring that flips back,
// a mix that goes to the bottom; tools/levelgen/LessonFind.cpp found the last
// two), then a longer stack and a mix on a square.
#include "Motifs.h"
#include "ToolArguments.h"
#include "core/LevelText.h"
#include "picturegen/BlockPicture.h"
#include "platform/image/PngFile.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove::levelgen {
namespace {

constexpr int KeptLevels = 6;
constexpr uint64_t MaxExpandedStates = 70000;

uint32_t Packed(char letter) {
    for (const MotifColor& color : MotifColors) {
        if (color.Letter == letter) {
            return color.Packed;
        }
    }
    return 0;
}

struct Candidate {
    std::string MotifName;
    std::string Animation;
    LevelMetadata Level;
    int Optimum = 0;
    bool SendsRingsBack = false; // the shortest win has a ring flip back
    bool MergesToBottom = false; // ... or a merged pair that goes to the bottom
    int Difficulty = 0;
};

// The motif's letters as an end layout of packed colours.
LevelMetadata EndLayout(const Motif& motif) {
    std::vector<std::string> rows(1);
    for (const char c : motif.Picture) {
        if (c == '/') {
            rows.emplace_back();
        } else if (c != ' ') {
            rows.back().push_back(c);
        }
    }
    LevelMetadata level;
    level.GridXSize = static_cast<int32_t>(rows[0].size());
    level.GridYSize = static_cast<int32_t>(rows.size());
    level.EndGridData.assign(rows[0].size(), std::vector<uint32_t>(rows.size(), 0));
    level.StartGridData = level.EndGridData;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            level.EndGridData[x][y] = rows[y][x] == '.' ? 0 : Packed(rows[y][x]);
        }
    }
    return level;
}

// A candidate from a motif: `mixing` from 0 (every colour as itself) to 2
// (every colour that can be mixed is, and a decoy rule among the rest); 3
// makes exactly three rules: up to three mixed colours, decoys for the rest.
std::optional<Candidate> MakeCandidate(const Motif& motif, int mixing, std::mt19937_64& random) {
    Candidate candidate;
    candidate.MotifName = motif.Name;
    candidate.Animation = motif.Animation;
    LevelMetadata& level = candidate.Level;
    level = EndLayout(motif);

    std::map<char, int> counts;
    for (const char c : motif.Picture) {
        if (c != '.' && c != '/' && c != ' ') {
            ++counts[c];
        }
    }
    std::vector<uint32_t> rings;
    std::set<std::tuple<char, char, char>> rules;
    std::set<char> mixedForThree;
    if (mixing == 3) {
        std::vector<char> mixable;
        for (const auto& [letter, count] : counts) {
            for (const MotifRule& rule : MotifRules) {
                if (count % 2 == 0 && rule.Mix == letter && !counts.contains(rule.Src1) &&
                    !counts.contains(rule.Src2)) {
                    mixable.push_back(letter);
                    break;
                }
            }
        }
        std::shuffle(mixable.begin(), mixable.end(), random);
        mixedForThree.insert(mixable.begin(),
                             mixable.begin() + std::min<size_t>(3, mixable.size()));
    }
    for (const auto& [letter, count] : counts) {
        std::vector<MotifRule> makers;
        for (const MotifRule& rule : MotifRules) {
            if (rule.Mix == letter && !counts.contains(rule.Src1) && !counts.contains(rule.Src2)) {
                makers.push_back(rule);
            }
        }
        const bool mix = count % 2 == 0 && !makers.empty() &&
                         (mixing == 2 || (mixing == 1 && random() % 2 == 0) ||
                          (mixing == 3 && mixedForThree.contains(letter)));
        if (!mix) {
            rings.insert(rings.end(), static_cast<size_t>(count), Packed(letter));
            continue;
        }
        const MotifRule rule = makers[random() % makers.size()];
        rules.insert({rule.Src1, rule.Src2, rule.Mix});
        rings.insert(rings.end(), static_cast<size_t>(count / 2), Packed(rule.Src1));
        rings.insert(rings.end(), static_cast<size_t>(count / 2), Packed(rule.Src2));
    }
    if (mixing >= 2) {
        // A decoy: a rule between two colours in play that leads away from the picture.
        std::vector<MotifRule> decoys;
        for (const MotifRule& rule : MotifRules) {
            const bool present = std::count(rings.begin(), rings.end(), Packed(rule.Src1)) > 0 &&
                                 std::count(rings.begin(), rings.end(), Packed(rule.Src2)) > 0;
            if (present && !rules.contains({rule.Src1, rule.Src2, rule.Mix})) {
                decoys.push_back(rule);
            }
        }
        std::shuffle(decoys.begin(), decoys.end(), random);
        const size_t wanted = mixing == 3 ? (rules.size() < 3 ? 3 - rules.size() : 0) : 1;
        for (size_t i = 0; i < wanted && i < decoys.size(); ++i) {
            rules.insert({decoys[i].Src1, decoys[i].Src2, decoys[i].Mix});
        }
    }
    if ((mixing > 0 && rules.empty()) || (mixing == 3 && rules.size() != 3)) {
        return std::nullopt;
    }
    for (const auto& [src1, src2, mix] : rules) {
        level.MixingRules.emplace_back(Packed(src1), Packed(src2), Packed(mix));
    }

    // A connected shape of playable cells, grown from a random cell.
    const int32_t width = level.GridXSize;
    const int32_t height = level.GridYSize;
    std::vector<std::pair<int32_t, int32_t>> shape = {
        {static_cast<int32_t>(random() % static_cast<uint64_t>(width)),
         static_cast<int32_t>(random() % static_cast<uint64_t>(height))}};
    std::set<std::pair<int32_t, int32_t>> inShape(shape.begin(), shape.end());
    while (shape.size() < rings.size()) {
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
    std::shuffle(rings.begin(), rings.end(), random);
    for (size_t i = 0; i < rings.size(); ++i) {
        level.StartGridData[static_cast<size_t>(shape[i].first)]
                           [static_cast<size_t>(shape[i].second)] = rings[i];
    }
    return candidate;
}

// Solves the candidate and notes what its shortest win shows the player.
bool Prove(Candidate& candidate, double seconds) {
    std::string error;
    const std::optional<SolverLevel> model = SolverLevel::FromMetadata(candidate.Level, error);
    if (!model) {
        return false;
    }
    SolveLimits limits;
    limits.MaxMoves = 24;
    limits.TimeoutSeconds = seconds;
    limits.MaxExpanded = MaxExpandedStates;
    const SolveResult result = SolveLevel(*model, limits);
    // The state count caps how long `make test`'s check of the whole set takes.
    if (result.Verdict != SolveVerdict::Solvable || result.Solution.empty() ||
        result.Expanded > MaxExpandedStates) {
        return false;
    }
    candidate.Optimum = static_cast<int>(result.Solution.size());
    candidate.Level.BestMovesCount = candidate.Optimum;
    BoardModel board(*model);
    board.CollectFinishedStacks();
    for (const ModelMove& move : result.Solution) {
        board.Play(move);
        candidate.SendsRingsBack |= board.GetLastEvents().Returns > 0;
        candidate.MergesToBottom |= board.GetLastEvents().MergesToBottom > 0;
    }
    int rings = 0;
    for (const auto& column : candidate.Level.StartGridData) {
        rings += static_cast<int>(
            std::count_if(column.begin(), column.end(), [](uint32_t ring) { return ring != 0; }));
    }
    candidate.Difficulty =
        candidate.Optimum * 10 + static_cast<int>(candidate.Level.MixingRules.size()) * 4 + rings;
    return true;
}

std::string LevelName(int number) {
    char name[32];
    std::snprintf(name, sizeof(name), "Level_%04d", number);
    return name;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

int Run(int argc, char** argv) {
    uint64_t seed = 5;
    size_t wanted = 64;
    std::string folder = "data/Levels";
    const char* usage = "usage: levelgen [--seed N] [--levels N] [LEVELS_FOLDER]";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (tools::IsHelp(word)) {
            std::printf("%s\n", usage);
            return 0;
        }
        if (word == "--seed" || word == "--levels") {
            uint64_t value = 0;
            if (i + 1 >= argc || !tools::ParseWholeNumber(argv[i + 1], value) ||
                (word == "--levels" && (value < 1 || value > 10000))) {
                return tools::BadArguments("levelgen",
                                           word == "--seed"
                                               ? "--seed needs a whole number"
                                               : "--levels needs a whole number from 1 to 10000",
                                           usage);
            }
            ++i;
            if (word == "--seed") {
                seed = value;
            } else {
                wanted = static_cast<size_t>(value);
            }
        } else if (word.starts_with("-")) {
            return tools::BadArguments("levelgen", "unknown option " + word, usage);
        } else if (folderGiven) {
            return tools::BadArguments("levelgen", "more than one levels folder", usage);
        } else {
            folder = word;
            folderGiven = true;
        }
    }

    std::mt19937_64 random(seed);
    std::vector<Candidate> candidates;
    std::set<std::string> seen;
    for (const Motif& motif : Motifs) {
        for (int attempt = 0; attempt < motif.Attempts; ++attempt) {
            // Pictures of many colours also try plans of exactly three rules.
            const int plans = motif.Attempts > 12 ? 4 : 3;
            std::optional<Candidate> candidate = MakeCandidate(motif, attempt % plans, random);
            if (!candidate || !Prove(*candidate, 2.0)) {
                continue;
            }
            const LevelMetadata& level = candidate->Level;
            const std::string text =
                WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData,
                               level.EndGridData, level.BestMovesCount, level.MixingRules);
            if (seen.insert(text).second) {
                candidates.push_back(std::move(*candidate));
            }
        }
        std::fprintf(stderr, "%s: %zu candidates so far\n", std::string(motif.Name).c_str(),
                     candidates.size());
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.Difficulty < b.Difficulty; });

    // The rest follow evenly across the range of difficulty.
    std::vector<Candidate> chosen;
    std::vector<bool> taken(candidates.size(), false);
    const size_t rest = wanted - KeptLevels - chosen.size();
    std::vector<size_t> open;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!taken[i]) {
            open.push_back(i);
        }
    }
    if (open.size() < rest) {
        std::fprintf(stderr, "only %zu proved candidates for %zu levels\n", open.size(), rest);
        return 1;
    }
    for (size_t k = 0; k < rest; ++k) {
        const size_t at = open[k * open.size() / rest];
        chosen.push_back(candidates[at]);
    }

    // The play order: the kept levels interleaved as the catalogue has them,
    // then the chosen ones. Group sizes grow, and the slots of the catalogue's
    // passes (one level from each of the first three groups that still have
    // some) are filled in play order, so the play order rises in difficulty.
    struct Entry {
        std::string Text;
        std::string Picture;
        std::string Animation;
        int Optimum;
    };
    std::vector<Entry> order = {{"Level_0001.txt", "Images/Level_0001.png", "bounce", 1},
                                {"Level_0002.txt", "Images/Level_0002.png", "wiggle", 1},
                                {"Level_0005.txt", "Images/Level_0005.png", "bounce", 4},
                                {"Level_0006.txt", "Images/Level_0006.png", "wiggle", 4},
                                {"Level_0003.txt", "Images/Level_0003.png", "bounce", 2},
                                {"Level_0004.txt", "Images/Level_0004.png", "wiggle", 3}};
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Candidate& candidate = chosen[i];
        const std::string name = LevelName(KeptLevels + 1 + static_cast<int>(i));
        const LevelMetadata& level = candidate.Level;
        if (!WriteText(folder + "/" + name + ".txt",
                       WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData,
                                      level.EndGridData, level.BestMovesCount,
                                      level.MixingRules))) {
            std::fprintf(stderr, "%s: cannot write\n", name.c_str());
            return 1;
        }
        std::string error;
        if (!SavePng(folder + "/Images/" + name + ".png", DrawEndLayout(level), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        order.push_back(
            {name + ".txt", "Images/" + name + ".png", candidate.Animation, candidate.Optimum});
        std::fprintf(stderr, "%s  %-9s optimum %2d  rules %zu%s%s\n", name.c_str(),
                     candidate.MotifName.c_str(), candidate.Optimum, level.MixingRules.size(),
                     candidate.SendsRingsBack ? "  sends back" : "",
                     candidate.MergesToBottom ? "  merges to the bottom" : "");
    }

    constexpr std::array<double, 6> Shares = {0.08, 0.11, 0.14, 0.18, 0.22, 0.27};
    std::vector<size_t> sizes;
    size_t assigned = 0;
    for (size_t g = 0; g < Shares.size(); ++g) {
        const size_t size =
            g + 1 == Shares.size()
                ? order.size() - assigned
                : static_cast<size_t>(Shares[g] * static_cast<double>(order.size()) + 0.5);
        sizes.push_back(size);
        assigned += size;
    }
    // Replays the catalogue's passes over groups of these sizes.
    std::vector<size_t> slots;
    std::vector<size_t> left = sizes;
    std::vector<size_t> working;
    for (size_t g = 0; g < left.size(); ++g) {
        working.push_back(g);
    }
    while (!working.empty()) {
        for (size_t position = 0, count = 0; position < working.size() && count < 3;) {
            slots.push_back(working[position]);
            ++count;
            if (--left[working[position]] == 0) {
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(position));
            } else {
                ++position;
            }
        }
    }
    std::vector<std::vector<Entry>> groups(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        groups[slots[i]].push_back(order[i]);
    }
    std::ostringstream catalogue;
    catalogue << "# The level groups, in order. Each pass of the play order takes the first\n"
                 "# level of each of the first three groups that still have levels.\n"
                 "#\n"
                 "#   group STEPS\n"
                 "#   level TEXT PICTURE [ANIMATION]\n"
                 "#\n"
                 "# Paths are relative to this folder. Written by tools/levelgen.\n";
    for (const std::vector<Entry>& group : groups) {
        int steps = 0;
        for (const Entry& entry : group) {
            steps = std::max(steps, entry.Optimum);
        }
        catalogue << "\ngroup " << steps << "\n";
        for (const Entry& entry : group) {
            catalogue << "level " << entry.Text << " " << entry.Picture << " " << entry.Animation
                      << "\n";
        }
    }
    std::ostringstream colors;
    for (const MotifColor& color : MotifColors) {
        colors << color.Packed << "_" << color.Name << "_\n";
    }
    if (!WriteText(folder + "/Catalogue.txt", catalogue.str()) ||
        !WriteText(folder + "/ColorsDB.txt", colors.str())) {
        std::fprintf(stderr, "cannot write the catalogue or the colour names\n");
        return 1;
    }
    std::fprintf(stderr, "%zu levels in %zu groups\n", order.size(), groups.size());
    return 0;
}

} // namespace
} // namespace tintrove::levelgen

int main(int argc, char** argv) {
    return tintrove::levelgen::Run(argc, argv);
}
