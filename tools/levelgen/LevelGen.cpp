// Builds the shipped level set from its motifs (tools/levelgen/Motifs.h): each
// motif's emoji becomes the level's picture, and the picture read at the
// board's resolution in the palette's colours becomes its end layout. The
// lessons open the play order, each the smallest level found whose shortest
// win teaches its idea; every other motif gives one level, chosen among the
// candidates the solver proves so that difficulty rises along the list. The
// files are numbered in play order, and the catalogue's groups are filled so
// that its passes (one level from each of the first three groups that still
// have some) play them in that order. The same seed gives the same set.
//
//     levelgen [--seed N] [LEVELS_FOLDER]
#include "ToolArguments.h"
#include "core/LevelPlayOrder.h"
#include "core/LevelText.h"
#include "levelgen/Candidates.h"
#include "levelgen/Lessons.h"
#include "levelgen/Motifs.h"
#include "palette/Palette.h"
#include "picturegen/BoardPicture.h"
#include "picturegen/EmojiFont.h"
#include "picturegen/LevelPicture.h"
#include "solver/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tintrove::levelgen {
namespace {

namespace fs = std::filesystem;

// Generates the level set in two stages: choose everything in memory, then replace the files on
// disk. Run draws each motif's board, has ProveCandidates make and prove levels for it, and keeps
// one Level per motif: through ChooseLesson for the lessons, and for the rest by a difficulty
// target that is known only once all of them are proved. The resulting vector, lessons first, is
// the play order; an index in it plus one is the level's number in both the file names and the
// catalogue. Picture points into the constant motif tables, so it stays valid while Levels are
// moved and sorted.
struct Level {
    const Motif* Picture = nullptr;
    BoardPicture Board;
    Candidate Proved;
    bool NeedsItsIdea = false; // a lesson that cannot be won without its idea
};

// Pads to four digits, so 7 becomes Level_0007 and names sort in play order up to 9999.
// ClearOldLevels recognises old files by the same prefix, so the two must change together.
std::string LevelName(size_t number) {
    char name[32];
    std::snprintf(name, sizeof(name), "Level_%04zu", number);
    return name;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Serves both as the content of a level's file and as the key by which ProveCandidates spots
// duplicates.
std::string Text(const LevelMetadata& level) {
    return WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData, level.EndGridData,
                          level.BestMovesCount, level.MixingRules);
}

// Every distinct proved candidate of a motif under these plans, tried in turn.
std::vector<Candidate> ProveCandidates(const Motif& motif, const BoardPicture& board,
                                       const std::vector<PlanChoice>& plans,
                                       std::mt19937_64& random) {
    std::vector<Candidate> proved;
    std::set<std::string> seen;
    for (int attempt = 0; attempt < motif.Attempts; ++attempt) {
        // Plans take turns: 16 attempts over five plans give the first plan four tries and the
        // others three.
        const PlanChoice plan = plans[static_cast<size_t>(attempt) % plans.size()];
        const std::optional<LevelMetadata> level = MakeCandidate(board.EndLayout, plan, random);
        // A repeated level is dropped before the costly proof. Levels whose proof failed stay in
        // the set as well, so they are not tried again. Duplicates and failed draws still use up
        // an attempt, so a motif may end with far fewer candidates than attempts, or none.
        if (!level || !seen.insert(Text(*level)).second) {
            continue;
        }
        if (std::optional<Candidate> candidate = Prove(*level)) {
            proved.push_back(std::move(*candidate));
        }
    }
    return proved;
}

// The smallest level that cannot be won without the lesson's idea, else the
// smallest whose shortest win shows it; with whether it is the former.
std::optional<std::pair<Candidate, bool>>
ChooseLesson(const Lesson& lesson, const BoardPicture& board, std::mt19937_64& random) {
    std::vector<Candidate> teaching;
    for (Candidate& candidate :
         ProveCandidates(lesson.Picture, board, LessonPlans(lesson.Teaches), random)) {
        if (ShowsOnlyIdea(candidate, lesson.Teaches)) {
            teaching.push_back(std::move(candidate));
        }
    }
    // Tuples compare from the left, so a smaller optimum wins whatever the rest: 3 moves with two
    // rules comes before 4 moves with none. The solver's expanded states only break the remaining
    // ties.
    const auto size = [](const Candidate& c) {
        return std::tuple(c.Optimum, c.Level.MixingRules.size(), c.Difficulty, c.Expanded);
    };
    // The stable sort leaves full ties in the order they were generated, which keeps the choice
    // repeatable for a seed.
    std::stable_sort(teaching.begin(), teaching.end(),
                     [&](const Candidate& a, const Candidate& b) { return size(a) < size(b); });
    // The list is sorted, so the first hit is the smallest such level and NeedsIdea is not run on
    // the larger ones. For Stack and Mix it is always false, so those lessons get the front of the
    // list below.
    for (const Candidate& candidate : teaching) {
        if (NeedsIdea(candidate.Level, lesson.Teaches)) {
            return std::pair{candidate, true};
        }
    }
    if (teaching.empty()) {
        return std::nullopt;
    }
    return std::pair{teaching.front(), false};
}

std::vector<PlanChoice> MotifPlans(const Motif& motif) {
    std::vector<PlanChoice> plans = {{Plan::None, false},
                                     {Plan::Some, false},
                                     {Plan::All, false},
                                     {Plan::Some, true},
                                     {Plan::All, true}};
    // Only motifs given more than the default 16 attempts try three rules. With 40 attempts over
    // seven plans, the first five get six tries each and the last two five.
    if (motif.Attempts > 16) {
        plans.push_back({Plan::ThreeRules, false});
        plans.push_back({Plan::ThreeRules, true});
    }
    return plans;
}

// The level texts and pictures of the set before, so that a smaller set
// leaves none behind; false when the folders cannot be read or made.
bool ClearOldLevels(const fs::path& folder) {
    std::error_code error;
    // Making the folders first lets a run into a new folder pass the listing below. A failure here
    // is not tested at once: error is overwritten by the listing, which fails itself if a folder
    // is missing.
    fs::create_directories(folder / "Images", error);
    // Paths are gathered before any is removed, because deleting from a folder while iterating
    // over it may or may not affect the iteration. It also means that a folder that cannot be read
    // stops the function before anything is deleted.
    std::vector<fs::path> old;
    for (const fs::path& dir : {folder, folder / "Images"}) {
        for (auto it = fs::directory_iterator(dir, error); !error && it != fs::directory_iterator();
             it.increment(error)) {
            const fs::path& path = it->path();
            if (path.filename().string().starts_with("Level_") &&
                (path.extension() == ".txt" || path.extension() == ".png")) {
                old.push_back(path);
            }
        }
        // A failed increment turns the iterator into the end iterator, so the loop just stops;
        // only error tells that from a complete listing.
        if (error) {
            return false;
        }
    }
    for (const fs::path& path : old) {
        // remove returns false without an error when the file is already gone, which is fine here;
        // only a real error counts as failure.
        if (!fs::remove(path, error) && error) {
            return false;
        }
    }
    return true;
}

bool WriteCatalogue(const fs::path& folder, const std::vector<Level>& order) {
    // Groups grow towards the end; the play order's passes are replayed over
    // their sizes to put each level into the group that plays it at its place.
    constexpr std::array<double, 6> Shares = {0.08, 0.11, 0.14, 0.18, 0.22, 0.27};
    std::vector<size_t> sizes;
    size_t assigned = 0;
    for (size_t g = 0; g < Shares.size(); ++g) {
        // Shares are rounded to the nearest whole level and the last group takes what remains, so
        // the sizes always add up to the whole set. For 40 levels they are 3, 4, 6, 7 and 9, which
        // leaves 11.
        const size_t size =
            g + 1 == Shares.size()
                ? order.size() - assigned
                : static_cast<size_t>(Shares[g] * static_cast<double>(order.size()) + 0.5);
        sizes.push_back(size);
        assigned += size;
    }
    std::vector<std::vector<size_t>> groups(sizes.size());
    const std::vector<PlaySlot> slots = PlayOrderSlots(sizes);
    // Slot i tells which group plays the i-th level. Indices are appended in rising order,
    // matching passes that take each group's first remaining level. With sizes 3, 4, 6 and so on,
    // the first group receives indices 0, 3 and 6, that is levels 1, 4 and 7.
    for (size_t i = 0; i < order.size(); ++i) {
        groups[slots[i].Group].push_back(i);
    }
    std::ostringstream catalogue;
    catalogue << "# The level groups, in order. Each pass of the play order takes the first\n"
                 "# level of each of the first three groups that still have levels, so the\n"
                 "# levels, numbered in play order, are spread over the groups.\n"
                 "#\n"
                 "#   group STEPS\n"
                 "#   level TEXT PICTURE [ANIMATION]\n"
                 "#\n"
                 "# Paths are relative to this folder. Written by tools/levelgen.\n";
    for (const std::vector<size_t>& group : groups) {
        // A group's STEPS is the largest optimum among its levels, and stays 0 for a group that
        // got none, as can happen in a very small set.
        int steps = 0;
        for (const size_t i : group) {
            steps = std::max(steps, order[i].Proved.Optimum);
        }
        catalogue << "\ngroup " << steps << "\n";
        for (const size_t i : group) {
            // i is the index in the whole play order, not within the group, so the name matches
            // the files Run wrote.
            const std::string name = LevelName(i + 1);
            catalogue << "level " << name << ".txt Images/" << name << ".png "
                      << order[i].Picture->Animation << "\n";
        }
    }
    std::ostringstream colors;
    for (const PaletteColor& color : ShippedPalette) {
        colors << color.Packed << "_" << color.Name << "_\n";
    }
    return WriteText(folder / "Catalogue.txt", catalogue.str()) &&
           WriteText(folder / "ColorsDB.txt", colors.str());
}

// Returns 2 for a bad command line, 1 when the font, a board, a lesson or a file fails, and 0
// otherwise, also when some motifs were left out.
int Run(int argc, char** argv) {
    uint64_t seed = 5;
    fs::path folder = "data/Levels";
    const char* usage = "usage: levelgen [--seed N] [LEVELS_FOLDER]";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (tools::IsHelp(word)) {
            std::printf("%s\n", usage);
            return 0;
        }
        if (word == "--seed") {
            if (i + 1 >= argc || !tools::ParseWholeNumber(argv[i + 1], seed)) {
                return tools::BadArguments("levelgen", "--seed needs a whole number", usage);
            }
            // Steps over the number, which would otherwise be read as the levels folder on the
            // next turn.
            ++i;
        } else if (word.starts_with("-")) {
            return tools::BadArguments("levelgen", "unknown option " + word, usage);
        } else if (folderGiven) {
            return tools::BadArguments("levelgen", "more than one levels folder", usage);
        } else {
            folder = word;
            folderGiven = true;
        }
    }
    // Shared by the font, the draw lambda and the picture writer, each of which leaves its reason
    // here; it has to be printed before the next call that may set it.
    std::string error;
    const std::optional<EmojiFont> font = EmojiFont::Open(EmojiFontPath, error);
    if (!font) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    const auto draw = [&font, &error](const Motif& motif) -> std::optional<BoardPicture> {
        const std::optional<PixelImage> art = font->Render(motif.Emoji, error);
        if (!art) {
            return std::nullopt;
        }
        BoardPicture board = MakeBoardPicture(*art, motif.Columns, motif.Rows,
                                              PicturePixelsPerCell(motif.Columns, motif.Rows));
        // A cell of 0 is empty and every other cell takes one ring. A board with fewer than two is
        // refused, since there would be no second ring to stack or mix with.
        int cells = 0;
        for (const auto& column : board.EndLayout) {
            cells += static_cast<int>(
                std::count_if(column.begin(), column.end(), [](uint32_t c) { return c != 0; }));
        }
        if (cells < 2) {
            error = "reads as fewer than two cells at " + std::to_string(motif.Columns) + " x " +
                    std::to_string(motif.Rows);
            return std::nullopt;
        }
        return board;
    };

    // One generator serves all lessons and motifs in turn, so changing a motif's attempts, plans
    // or place in the tables also changes what is drawn for those after it, even with the same
    // seed.
    std::mt19937_64 random(seed);
    std::vector<Level> order;
    for (const Lesson& lesson : Lessons) {
        std::optional<BoardPicture> board = draw(lesson.Picture);
        if (!board) {
            std::fprintf(stderr, "levelgen: %s: %s\n", std::string(lesson.Picture.Name).c_str(),
                         error.c_str());
            return 1;
        }
        // Lessons stay in the order of their table and are never sorted by difficulty. One without
        // a fitting level ends the run, whereas an ordinary motif without candidates is merely
        // left out.
        std::optional<std::pair<Candidate, bool>> chosen = ChooseLesson(lesson, *board, random);
        if (!chosen) {
            std::fprintf(stderr, "levelgen: %s: no level found that teaches its idea\n",
                         std::string(lesson.Picture.Name).c_str());
            return 1;
        }
        order.push_back(
            {&lesson.Picture, std::move(*board), std::move(chosen->first), chosen->second});
    }

    std::vector<Level> rest;
    // proved[i] holds the candidates of rest[i]. A skipped motif must be added to neither, which
    // is why the test for no candidates comes before both push_backs.
    std::vector<std::vector<Candidate>> proved;
    std::vector<int> difficulties;
    for (const Motif& motif : Motifs) {
        std::optional<BoardPicture> board = draw(motif);
        if (!board) {
            std::fprintf(stderr, "levelgen: %s: %s\n", std::string(motif.Name).c_str(),
                         error.c_str());
            return 1;
        }
        std::vector<Candidate> candidates =
            ProveCandidates(motif, *board, MotifPlans(motif), random);
        if (candidates.empty()) {
            std::fprintf(stderr, "levelgen: %s: no candidate proved, left out\n",
                         std::string(motif.Name).c_str());
            continue;
        }
        proved.push_back(std::move(candidates));
        for (const Candidate& candidate : proved.back()) {
            difficulties.push_back(candidate.Difficulty);
        }
        // Proved stays empty for now: the targets below need the difficulties of all motifs'
        // candidates.
        rest.push_back({&motif, std::move(*board), {}});
        std::fprintf(stderr, "%-13s %zu proved\n", std::string(motif.Name).c_str(),
                     proved.back().size());
    }
    // The motifs are listed from small boards to large: each takes its
    // candidate nearest to its share of the whole range of difficulty, and
    // past the first few levels one with mixing rules, later with two.
    std::sort(difficulties.begin(), difficulties.end());
    for (size_t i = 0; i < rest.size(); ++i) {
        // Takes the middle of the i-th of equal shares of the sorted difficulties. With 4 motifs
        // and 20 difficulties the indices are 2, 7, 12 and 17. The result is always below the
        // size, and with no motifs the loop does not run, so nothing is divided by zero.
        const size_t at = (2 * i + 1) * difficulties.size() / (2 * rest.size());
        const int target = difficulties[at];
        // With 60 motifs the first 10 have no wish for rules, the next 20 want at least one and
        // the last 30 at least two.
        const size_t rules = i < rest.size() / 6 ? 0 : i < rest.size() / 2 ? 1 : 2;
        const auto distance = [&](const Candidate& c) {
            // The number of missing rules comes first, so a candidate with enough of them wins
            // however far its difficulty is from the target. Taking the min keeps the unsigned
            // subtraction from wrapping: wanting 2 and having 3 gives 0, so extra rules cost
            // nothing. If no candidate has enough, the one lacking fewest is taken.
            return std::tuple(rules - std::min(rules, c.Level.MixingRules.size()),
                              std::abs(c.Difficulty - target), c.Expanded);
        };
        rest[i].Proved = *std::min_element(
            proved[i].begin(), proved[i].end(),
            [&](const Candidate& a, const Candidate& b) { return distance(a) < distance(b); });
    }
    // Must follow the choice above, because sorting rest breaks its match with proved. A motif may
    // not hit its target, so the list order alone would not guarantee rising difficulty.
    std::stable_sort(rest.begin(), rest.end(), [](const Level& a, const Level& b) {
        return a.Proved.Difficulty < b.Proved.Difficulty;
    });
    for (Level& level : rest) {
        order.push_back(std::move(level));
    }

    // The old set is deleted only now that every new level has been chosen, so a failure before
    // this point leaves it alone. A failure after it can leave the folder with an incomplete set.
    if (!ClearOldLevels(folder)) {
        std::fprintf(stderr, "levelgen: %s: cannot clear the old levels\n",
                     folder.string().c_str());
        return 1;
    }
    uintmax_t pictureBytes = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string name = LevelName(i + 1);
        const Level& level = order[i];
        const fs::path picture = folder / "Images" / (name + ".png");
        if (!WriteText(folder / (name + ".txt"), Text(level.Proved.Level))) {
            std::fprintf(stderr, "levelgen: %s.txt: cannot write\n", name.c_str());
            return 1;
        }
        if (!SaveLevelPicture(picture.string(), level.Board.Picture, error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return 1;
        }
        pictureBytes += fs::file_size(picture);
        const PlayEvents& shown = level.Proved.Shown;
        std::string modelError;
        // Built only for the report: if it fails, the reason is printed in place of the difficulty
        // and the run goes on.
        const std::optional<SolverLevel> model =
            SolverLevel::FromMetadata(level.Proved.Level, modelError);
        const std::string difficulty =
            model ? DescribeDifficulty(MeasureDifficulty(*model, level.Proved.Optimum)) : modelError;
        std::fprintf(stderr, "%s  %-13s %dx%d  optimum %2d  rules %zu  states %6llu  %s%s%s%s\n",
                     name.c_str(), std::string(level.Picture->Name).c_str(), level.Picture->Columns,
                     level.Picture->Rows, level.Proved.Optimum,
                     level.Proved.Level.MixingRules.size(),
                     static_cast<unsigned long long>(level.Proved.Expanded), difficulty.c_str(),
                     shown.Returns > 0 ? "  sends back" : "",
                     shown.MergesToBottom > 0 ? "  merges to the bottom" : "",
                     level.NeedsItsIdea ? ", which it cannot be won without" : "");
    }
    // Written last, so the new catalogue names only level files and pictures that have already
    // been written.
    if (!WriteCatalogue(folder, order)) {
        std::fprintf(stderr, "levelgen: cannot write the catalogue or the colour names\n");
        return 1;
    }
    std::fprintf(stderr, "%zu levels, pictures %ju bytes\n", order.size(), pictureBytes);
    return 0;
}

} // namespace
} // namespace tintrove::levelgen

int main(int argc, char** argv) {
    return tintrove::levelgen::Run(argc, argv);
}
