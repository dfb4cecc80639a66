// The `tintrove solve` subcommand; see SolveCommand.h.
#include "cli/SolveCommand.h"

#include "cli/JsonText.h"
#include "cli/ToolMessage.h"
#include "solver/Solver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

namespace tintrove {

namespace {

// Turns the words after the subcommand into search limits and one level path, reads and converts
// that level, runs the search and reports the result. Run sets a default thread count, then
// ParseOptions overwrites the limits that the words name. A failure before the search writes only
// to the error stream and exits with 2. Once the search has run, ResultJson's object goes to the
// output stream whatever the verdict, and a verdict other than solvable also puts its reason on
// the error stream.
struct Options {
    std::string LevelFile;
    SolveLimits Limits;
};

// Returns an empty string on success, otherwise the problem to print. Options and the level file
// may come in any order, and a repeated option keeps its last value. Options parsed before a
// problem is found stay written, so the caller must not use them after a failure.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--max-moves") {
            const std::string value = hasValue ? args[i + 1] : "";
            const char* end = value.data() + value.size();
            int32_t moves = 0;
            const auto [stop, error] = std::from_chars(value.data(), end, moves);
            // The whole word must be consumed: "12x" parses as 12 but stops at the x and is
            // refused. An empty value fails as well, since from_chars finds no digits.
            if (!hasValue || error != std::errc() || stop != end || moves < 0 || moves > 1000) {
                return "--max-moves needs a whole number from 0 to 1000";
            }
            options.Limits.MaxMoves = moves;
            // Steps over the value, which would otherwise be read as the level file on the next
            // pass.
            ++i;
        } else if (word == "--timeout") {
            const std::string value = hasValue ? args[i + 1] : "";
            const char* end = value.data() + value.size();
            double seconds = 0.0;
            const auto [stop, error] = std::from_chars(value.data(), end, seconds);
            // from_chars accepts "inf" and "nan" for a double. A NaN compares false with both
            // bounds, so without the isfinite test it would pass as a timeout.
            if (!hasValue || error != std::errc() || stop != end || !std::isfinite(seconds) ||
                seconds <= 0.0 || seconds > 86400.0) {
                return "--timeout needs a number of seconds above 0 and at most 86400";
            }
            options.Limits.TimeoutSeconds = seconds;
            ++i;
        } else if (word == "--threads") {
            const std::string value = hasValue ? args[i + 1] : "";
            const char* end = value.data() + value.size();
            int32_t threads = 0;
            const auto [stop, error] = std::from_chars(value.data(), end, threads);
            if (!hasValue || error != std::errc() || stop != end || threads < 1 || threads > 64) {
                return "--threads needs a whole number from 1 to 64";
            }
            options.Limits.Threads = threads;
            ++i;
        } else if (word == "--max-memory") {
            const std::string problem =
                SolveCommand::ParseMaxMemory(hasValue ? args[i + 1] : "", options.Limits.MaxMemoryBytes);
            if (!problem.empty()) {
                return problem;
            }
            ++i;
        } else if (word.starts_with("--")) {
            // Tested after the known options, so a word with a single dash still counts as a level
            // file name.
            return "unknown option " + word;
        } else if (options.LevelFile.empty()) {
            options.LevelFile = word;
        } else {
            return "more than one level file";
        }
    }
    return options.LevelFile.empty() ? "no level file" : "";
}

// "solvable" has three states: true, false, and null when the search reached no verdict. "moves"
// is a number only for a solvable level, while "solution" is an array for every verdict.
std::string ResultJson(const SolveResult& result) {
    std::string json = "{\"solvable\":";
    switch (result.Verdict) {
    case SolveVerdict::Solvable:
        json += "true,\"moves\":" + std::to_string(result.Solution.size());
        break;
    case SolveVerdict::Unsolvable:
        json += "false,\"moves\":null";
        break;
    case SolveVerdict::Undecided:
        json += "null,\"moves\":null";
        break;
    }
    std::vector<std::string> moves;
    for (const ModelMove& move : result.Solution) {
        moves.push_back(JsonQuote(MoveText(move)));
    }
    char ms[32];
    std::snprintf(ms, sizeof(ms), "%.1f", result.Milliseconds);
    // Memory is rounded up to whole megabytes: 0 bytes gives 0, 1 byte gives 1 and 1048577 bytes
    // gives 2.
    json += ",\"solution\":" + JsonArray(moves) +
            ",\"expanded\":" + std::to_string(result.Expanded) + ",\"ms\":" + ms +
            ",\"memoryMB\":" + std::to_string((result.MemoryBytes + (1 << 20) - 1) >> 20) + "}";
    return json;
}

} // namespace

// `bytes` is written only when the value is accepted, so a refused one leaves the earlier limit in
// place.
std::string SolveCommand::ParseMaxMemory(const std::string& value, uint64_t& bytes) {
    const char* end = value.data() + value.size();
    uint64_t megabytes = 0;
    const auto [stop, error] = std::from_chars(value.data(), end, megabytes);
    if (value.empty() || error != std::errc() || stop != end || megabytes < 1 ||
        megabytes > 1'048'576) {
        return "--max-memory needs a whole number of megabytes from 1 to 1048576";
    }
    // A shift by 20 multiplies by 1048576, so 512 becomes 536870912 bytes. The largest accepted
    // value gives 2^40, well within 64 bits.
    bytes = megabytes << 20;
    return {};
}

int SolveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    // Every core, up to eight, opens states of one search.
    options.Limits.Threads =
        static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Must follow the default above, so that --threads can replace it, even with more than eight.
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1.
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        ToolMessage::WriteUsageError(err, "solve", problem, Usage);
        return 2;
    }
    const std::optional<ToolMessage::LevelFile> file =
        ToolMessage::ReadLevelFile("solve", options.LevelFile, err);
    // ReadLevelFile has already written the error line, so nothing is added here.
    if (!file) {
        return 2;
    }
    std::string modelError;
    const std::optional<SolverLevel> level = SolverLevel::FromMetadata(file->Metadata, modelError);
    if (!level) {
        err << ToolMessage::Line("solve", options.LevelFile, "beyond the solver's limits",
                                 modelError)
            << '\n';
        return 2;
    }
    const SolveResult result = SolveLevel(*level, options.Limits);
    out << ResultJson(result) << '\n';
    switch (result.Verdict) {
    case SolveVerdict::Solvable:
        return 0;
    case SolveVerdict::Unsolvable:
        err << ToolMessage::Line("solve", options.LevelFile, "unsolvable", result.Reason) << '\n';
        return 1;
    case SolveVerdict::Undecided:
        err << ToolMessage::Line("solve", options.LevelFile, "undecided", result.Reason) << '\n';
        return 3;
    }
    // Reached only if the verdict is none of the enumerators; it exits as undecided does.
    return 3;
}

} // namespace tintrove
