// The `tintrove check` subcommand; see CheckCommand.h.
#include "cli/CheckCommand.h"

#include "cli/LevelDifficulty.h"
#include "cli/SolveCommand.h"
#include "cli/ToolMessage.h"
#include "content/PictureAnimations.h"
#include "core/LevelCatalogueFile.h"
#include "core/LevelLimits.h"
#include "core/LevelPlayOrder.h"
#include "core/LevelText.h"
#include "palette/LevelColors.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"
#include "solver/LevelConsistency.h"
#include "solver/Solver.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <thread>

namespace tintrove {

namespace {

// Checks level files against the consistency, picture and colour rules, and has the solver prove
// that each declared best move count is the true optimum. Run reads the arguments and either hands
// one level text to CheckLevelFile or loads a catalogue, whose levels SolveEveryLevel searches in
// parallel before CheckLevel judges them one after another. The search results, the difficulty
// reports and the list of levels share one index, catalogue order, and the pictures seen so far
// pass from one CheckLevel call to the next. The exit code is 0 when everything passed, 1 when a
// level failed or the catalogue holds none, and 2 for bad arguments or unreadable input.
struct SeenPicture {
    std::string Level;
    PixelImage Picture;
};

// Every reason the level fails, or none. `seen` holds the pictures of the
// levels checked before, and gets this one's.
std::vector<std::string> CheckLevel(const LevelFiles& files, const SolveLimits& limits,
                                    const std::optional<SolveResult>& solved,
                                    std::vector<SeenPicture>& seen, std::string& verdict) {
    std::vector<std::string> problems;
    // Everything below needs the parsed metadata, so a text that does not parse returns with that
    // one problem. The later checks instead add up, so one run reports them together.
    const LevelParseResult parsed = ParseLevelText(files.LevelText.Text);
    if (!parsed.IsOk()) {
        problems.push_back(DescribeLevelParseError(parsed.GetError()));
        return problems;
    }
    const LevelMetadata& level = parsed.GetMetadata();
    problems = FindLevelInconsistencies(level);

    std::string pictureError;
    const PngLimits pictureLimits{LevelLimits::MaxPictureSide, LevelLimits::MaxPictureFileBytes};
    const std::optional<PixelImage> picture =
        LoadPng(files.TargetSprite.Path, pictureLimits, pictureError);
    // The grid sides are tested for zero before they divide. Both remainders can be zero while the
    // cells are not square: 60 x 60 pixels on a 6 x 4 board gives cells of 10 x 15, which the last
    // comparison refuses.
    if (!picture) {
        problems.push_back("picture " + files.TargetSprite.Name + ": " + pictureError);
    } else if (level.GridXSize <= 0 || level.GridYSize <= 0 ||
               picture->Width % level.GridXSize != 0 || picture->Height % level.GridYSize != 0 ||
               picture->Width / level.GridXSize != picture->Height / level.GridYSize) {
        problems.push_back(
            "picture " + files.TargetSprite.Name + " is " + std::to_string(picture->Width) + " x " +
            std::to_string(picture->Height) + " pixels: not whole square cells of a " +
            std::to_string(level.GridXSize) + " x " + std::to_string(level.GridYSize) + " board");
    } else {
        // Width and height are compared as well as the pixels, because pictures of different
        // shapes can hold the same run of pixels. The search comes before the push below, or each
        // picture would match itself.
        const auto same = std::find_if(seen.begin(), seen.end(), [&](const SeenPicture& other) {
            return other.Picture.Width == picture->Width &&
                   other.Picture.Height == picture->Height &&
                   other.Picture.Pixels == picture->Pixels;
        });
        if (same != seen.end()) {
            problems.push_back("picture " + files.TargetSprite.Name + " is the same as " +
                               same->Level + "'s: every level has its own picture");
        }
        // A duplicate is stored too, but the search finds the first match, so a third copy is
        // still reported against the first level that had the picture. Pictures that failed the
        // size test never get here.
        seen.push_back({files.LevelText.Name, *picture});
    }
    for (std::string& clash : FindColorClashes(level)) {
        problems.push_back(std::move(clash));
    }
    if (files.AnimCtrl && !IsPictureAnimation(files.AnimCtrl.Name)) {
        problems.push_back("unknown picture animation '" + files.AnimCtrl.Name + "'");
    }
    // Only a level with no problem so far goes on to the solver's verdict. On this early return
    // the verdict text stays as the caller passed it.
    if (!problems.empty()) {
        return problems;
    }

    std::string modelError;
    const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, modelError);
    if (!model) {
        problems.push_back(modelError);
        return problems;
    }
    // The search made ahead of time is used when there is one; otherwise the level is searched
    // here under the same limits.
    const SolveResult result = solved ? *solved : SolveLevel(*model, limits);
    switch (result.Verdict) {
    case SolveVerdict::Solvable: {
        // The solution's length is taken as the optimum: 7 moves found against a BestMovesCount of
        // 8 is a failure. The verdict text is filled in even then, but the caller prints it only
        // for a level without problems.
        const auto optimum = static_cast<int32_t>(result.Solution.size());
        verdict = "optimum " + std::to_string(optimum) + ", " + std::to_string(result.Expanded) +
                  " states";
        if (optimum != level.BestMovesCount) {
            problems.push_back("BestMovesCount is " + std::to_string(level.BestMovesCount) +
                               " but the optimum is " + std::to_string(optimum));
        }
        break;
    }
    case SolveVerdict::Unsolvable:
        problems.push_back("unsolvable: " + result.Reason);
        break;
    // A search that ends without an answer fails the level, since its BestMovesCount stays
    // unproved.
    case SolveVerdict::Undecided:
        problems.push_back("undecided: " + result.Reason);
        break;
    }
    return problems;
}

// The proof of each level's optimum, searched on several threads ahead of
// the checks that go in order: each level's search is its own, and each
// holds at most the memory cap, so only as many run at once as the machine
// has cores and as 2 GB holds caps. A level that does not read or that the
// solver cannot take gets none.
std::vector<std::optional<SolveResult>> SolveEveryLevel(const std::vector<const LevelFiles*>& files,
                                                        const SolveLimits& limits) {
    // Sized up front so that each worker writes only the slots of the indices it drew. That needs
    // no lock, and slot i belongs to files[i] whichever thread finishes first.
    std::vector<std::optional<SolveResult>> results(files.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one thread alone, so a long search holds up
        // only its own thread. Each thread stops on its first index past the end: 5 files and 3
        // threads leave the counter at 8.
        for (size_t i = next++; i < files.size(); i = next++) {
            const LevelParseResult parsed = ParseLevelText(files[i]->LevelText.Text);
            if (!parsed.IsOk()) {
                // The slot stays empty and nothing is reported from the thread; CheckLevel parses
                // the text again and names the error in its turn.
                continue;
            }
            std::string error;
            const std::optional<SolverLevel> model =
                SolverLevel::FromMetadata(parsed.GetMetadata(), error);
            if (model) {
                results[i] = SolveLevel(*model, limits);
            }
        }
    };
    // A cap of 512 MiB allows 4 searches at once; a cap above 2 GiB divides to 0 and is raised to
    // 1, so the work still gets done. The cap must not be zero here.
    const uint64_t byMemory = std::max<uint64_t>(1, (uint64_t{2} << 30) / limits.MaxMemoryBytes);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With 8
    // cores, room for 4 caps and 3 files, 3 threads run.
    const size_t threads = static_cast<size_t>(std::min<uint64_t>(
        {std::max(1u, std::thread::hardware_concurrency()), byMemory, files.size()}));
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread does a share of the work itself: 4 threads
    // means 3 started here.
    for (size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    // The workers hold references to this function's locals, so all must end before it returns;
    // destroying a thread that is still joinable would also terminate the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    return results;
}

// `check --level FILE`: one level text without a catalogue or a picture (the
// daily level has none), held to the same rules as a catalogue's levels.
int CheckLevelFile(const std::string& file, const SolveLimits& limits, std::ostream& out,
                   std::ostream& err) {
    const std::optional<ToolMessage::LevelFile> read =
        ToolMessage::ReadLevelFile("check", file, err);
    if (!read) {
        return 2;
    }
    const LevelMetadata& level = read->Metadata;
    std::vector<std::string> problems = FindLevelInconsistencies(level);
    for (std::string& clash : FindColorClashes(level)) {
        problems.push_back(std::move(clash));
    }
    std::string verdict;
    if (problems.empty()) {
        std::string modelError;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, modelError);
        if (!model) {
            problems.push_back(modelError);
        } else {
            const SolveResult result = SolveLevel(*model, limits);
            // The length means something only for a solvable verdict, so the verdict is tested
            // first and the count compared after it.
            const auto optimum = static_cast<int32_t>(result.Solution.size());
            if (result.Verdict != SolveVerdict::Solvable) {
                problems.push_back(
                    (result.Verdict == SolveVerdict::Unsolvable ? "unsolvable: " : "undecided: ") +
                    result.Reason);
            } else if (optimum != level.BestMovesCount) {
                problems.push_back("BestMovesCount is " + std::to_string(level.BestMovesCount) +
                                   " but the optimum is " + std::to_string(optimum));
            } else {
                verdict = "optimum " + std::to_string(optimum) + ", " +
                          std::to_string(result.Expanded) + " states";
            }
        }
    }
    if (problems.empty()) {
        out << "ok   " << file << ": " << verdict << '\n';
        return 0;
    }
    out << "FAIL " << file << ":";
    for (size_t i = 0; i < problems.size(); ++i) {
        out << (i == 0 ? " " : "; ") << problems[i];
    }
    out << '\n';
    return 1;
}

} // namespace

int CheckCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string catalogueFile;
    std::string levelFile;
    SolveLimits limits;
    // The default limit, handed to each level's search rather than shared out over the whole run.
    limits.TimeoutSeconds = 10.0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--timeout") {
            // A missing value becomes an empty string, which from_chars refuses, so it gets the
            // same message as a malformed one.
            const std::string value = i + 1 < args.size() ? args[i + 1] : "";
            const char* end = value.data() + value.size();
            double seconds = 0.0;
            // The whole value must be used up: "5s" reads as 5 but stops at the s. from_chars also
            // accepts "nan", which would pass both range comparisons, so the finite test is
            // needed.
            const auto [stop, error] = std::from_chars(value.data(), end, seconds);
            if (error != std::errc() || stop != end || !std::isfinite(seconds) || seconds <= 0.0 ||
                seconds > 86400.0) {
                ToolMessage::WriteUsageError(
                    err, "check", "--timeout needs a number of seconds above 0 and at most 86400",
                    Usage);
                return 2;
            }
            limits.TimeoutSeconds = seconds;
            ++i;
        } else if (args[i] == "--max-memory") {
            const std::string problem = SolveCommand::ParseMaxMemory(
                i + 1 < args.size() ? args[i + 1] : "", limits.MaxMemoryBytes);
            if (!problem.empty()) {
                ToolMessage::WriteUsageError(err, "check", problem, Usage);
                return 2;
            }
            ++i;
        } else if (args[i] == "--level" && i + 1 < args.size() && levelFile.empty()) {
            // A second --level, or one with no value after it, misses this branch and is refused
            // below as an unexpected argument, as is a second catalogue.
            levelFile = args[++i];
        } else if (args[i].starts_with("--") || !catalogueFile.empty()) {
            ToolMessage::WriteUsageError(err, "check", "unexpected argument " + args[i], Usage);
            return 2;
        } else {
            catalogueFile = args[i];
        }
    }
    if (!levelFile.empty()) {
        // Tested after the loop, so the two are refused together in whichever order they were
        // given.
        if (!catalogueFile.empty()) {
            ToolMessage::WriteUsageError(err, "check", "--level takes no catalogue", Usage);
            return 2;
        }
        return CheckLevelFile(levelFile, limits, out, err);
    }
    if (catalogueFile.empty()) {
        const std::string data = FindDataFolder();
        if (data.empty()) {
            err << ToolMessage::Line("check", {}, "no data folder found", "name a catalogue file")
                << '\n';
            return 2;
        }
        catalogueFile = JoinPath(data, "Levels/Catalogue.txt");
    }
    const std::filesystem::path path(catalogueFile);
    // A bare file name has no parent path, so its folder is the current one;
    // "Levels/Catalogue.txt" gives "Levels".
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    std::string readError;
    const std::optional<std::string> text = ReadTextFile(catalogueFile, readError);
    if (!text) {
        err << ToolMessage::Line("check", catalogueFile, "cannot read", readError) << '\n';
        return 2;
    }
    const LevelCatalogue catalogue =
        LoadLevelCatalogueText(folder, path.filename().string(), *text);

    std::vector<size_t> groupSizes;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        groupSizes.push_back(group.LevelMetas.size());
    }
    out << "play order:";
    for (const PlaySlot& slot : PlayOrderSlots(groupSizes)) {
        out << ' ' << catalogue.Groups[slot.Group].LevelMetas[slot.Index].LevelText.Name;
    }
    out << '\n';

    int passed = 0;
    int failed = 0;
    std::vector<SeenPicture> seen;
    // An entry the catalogue could not load counts as a failure, so the exit code is 1 even if
    // every loaded level passes.
    for (const std::string& error : catalogue.Errors) {
        out << "FAIL " << error << '\n';
        ++failed;
    }
    // The game cannot start without a level, so a catalogue of none fails.
    if (catalogue.LevelCount() == 0) {
        err << ToolMessage::Line("check", catalogueFile, "no level to check",
                                 catalogue.Errors.empty() ? "the catalogue lists none"
                                                          : "no entry could be read")
            << '\n';
        return 1;
    }
    // The pointers reach into the catalogue, which must stay unchanged while they are used. This
    // flat order, group after group, is the index for the solved and difficulty lists.
    std::vector<const LevelFiles*> every;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            every.push_back(&files);
        }
    }
    const std::vector<std::optional<SolveResult>> solved = SolveEveryLevel(every, limits);
    const std::vector<std::optional<DifficultyReport>> difficulty =
        MeasureEveryLevel(every, solved);
    size_t at = 0;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        for (const LevelFiles& files : group.LevelMetas) {
            std::string verdict;
            // Read before the call below moves the index on; both must use the same position.
            const std::optional<DifficultyReport>& measured = difficulty[at];
            const std::vector<std::string> problems =
                CheckLevel(files, limits, solved[at++], seen, verdict);
            if (problems.empty()) {
                out << "ok   " << files.LevelText.Name << ": " << verdict
                    << (measured ? ", " + DescribeDifficulty(*measured) : "") << '\n';
                ++passed;
                continue;
            }
            ++failed;
            out << "FAIL " << files.LevelText.Name << ":";
            for (size_t i = 0; i < problems.size(); ++i) {
                out << (i == 0 ? " " : "; ") << problems[i];
            }
            out << '\n';
        }
    }
    // The difficulty along the play order, where a spike is only a warning.
    std::vector<size_t> groupStart;
    // The flat index where each group begins: groups of 3, 5 and 4 levels start at 0, 3 and 8, so
    // index 1 of the third group is level 9.
    for (size_t group = 0, first = 0; group < catalogue.Groups.size(); ++group) {
        groupStart.push_back(first);
        first += catalogue.Groups[group].LevelMetas.size();
    }
    std::vector<std::string> names;
    std::vector<std::optional<double>> scores;
    for (const PlaySlot& slot : PlayOrderSlots(groupSizes)) {
        const size_t level = groupStart[slot.Group] + slot.Index;
        names.push_back(every[level]->LevelText.Name);
        // An unmeasured level keeps an empty place, so names and scores stay paired.
        scores.push_back(difficulty[level] ? std::optional<double>(difficulty[level]->Score)
                                           : std::nullopt);
    }
    WriteDifficultySpikes(names, scores, out);
    // The total includes unreadable catalogue entries: 10 passing levels and one such entry give
    // 11 checked.
    out << passed + failed << " checked: " << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

} // namespace tintrove
