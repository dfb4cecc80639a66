// Reads the replay's options and actions, plays them on a headless game and
// writes what the board, the destinations and the log then hold as JSON.
#include "cli/ReplayCommand.h"

#include "cli/GameStateJson.h"
#include "cli/ReplayScript.h"
#include "content/GameData.h"
#include "content/HeadlessGame.h"
#include "core/LevelsManager.h"
#include "flow/GameState.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace tintrove {

namespace {

struct Options {
    std::string LevelFile;
    std::optional<uint64_t> Seed;
    int Fps = 60;
    bool Settle = true;
    std::string SettingsFile;
    // The ads simulator's placeholder fill, so the pacing's ads can be seen.
    bool AdsDemo = false;
    std::vector<ReplayAction> Actions;
    std::vector<std::string> ActionWords; // as given, to name an action in a message
};

template <class T> bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Fills `options`, or returns the reason the arguments are bad.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--seed") {
            uint64_t seed = 0;
            if (!hasValue || !ParseNumber(args[i + 1], seed)) {
                return "--seed needs a non-negative whole number";
            }
            options.Seed = seed;
            ++i;
        } else if (word == "--fps") {
            if (!hasValue || !ParseNumber(args[i + 1], options.Fps) || options.Fps < 1 ||
                options.Fps > 1000) {
                return "--fps needs a whole number from 1 to 1000";
            }
            ++i;
        } else if (word == "--ads-demo") {
            options.AdsDemo = true;
        } else if (word == "--no-settle") {
            options.Settle = false;
        } else if (word == "--settings") {
            if (!hasValue || args[i + 1].empty()) {
                return "--settings needs a file";
            }
            options.SettingsFile = args[++i];
        } else if (word.starts_with("--")) {
            return "unknown option " + word;
        } else if (options.LevelFile.empty()) {
            options.LevelFile = word;
        } else if (std::optional<ReplayAction> action = ParseReplayAction(word)) {
            options.Actions.push_back(*action);
            options.ActionWords.push_back(word);
        } else {
            return "bad action " + word;
        }
    }
    if (options.LevelFile.empty()) {
        return "no level file";
    }
    return {};
}

} // namespace

int ReplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        err << "tintrove replay: " << problem << '\n' << Usage << '\n';
        return 2;
    }
    std::string readError;
    std::optional<std::string> text = ReadTextFile(options.LevelFile, readError);
    if (!text) {
        err << options.LevelFile << ": cannot read: " << readError << '\n';
        return 2;
    }
    const LevelParseResult parsed = LevelsManager::LoadMetadata(*text);
    if (!parsed.IsOk()) {
        err << options.LevelFile << ": malformed level text: " << parsed.GetError().What
            << " (token " << parsed.GetError().TokenPos << ")\n";
        return 2;
    }

    std::unique_ptr<SettingsStore> store;
    if (options.SettingsFile.empty()) {
        store = std::make_unique<MemorySettingsStore>();
    } else {
        auto fileStore = std::make_unique<FileSettingsStore>(options.SettingsFile);
        // Replays run side by side on one file take turns, so each one's
        // launch and progress count.
        const FileSettingsStore::OpenResult opened = fileStore->Open(std::chrono::seconds(30));
        if (opened.Problem) {
            err << "tintrove replay: " << opened.Message << '\n';
        }
        store = std::move(fileStore);
    }

    const GameData data =
        SingleLevelGameData(FindDataFolder(), options.LevelFile, std::move(*text));
    HeadlessGame game(*store, data, options.Fps, options.Seed);
    game.GetScene().GetAds().SetFill(options.AdsDemo);
    game.GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    game.StartLevel();
    // A board that never comes to rest is a fault of the game: the actions
    // after it would find it busy, so the replay stops there and says so.
    std::string unrested;
    for (size_t i = 0; i < options.Actions.size() && unrested.empty(); ++i) {
        if (!PerformReplayAction(game, options.Actions[i])) {
            err << "tintrove: replay: " << options.LevelFile << ": action " << i + 1 << " ("
                << options.ActionWords[i] << ") played nothing: the hint showed no move\n";
        }
        if (options.Settle && !game.RunUntilRest()) {
            unrested = "tintrove: replay: " + options.LevelFile +
                       ": the board did not come to rest: still busy " +
                       std::to_string(static_cast<int>(HeadlessGame::MaxWaitSeconds)) +
                       " s of game time after action " + std::to_string(i + 1) + " (" +
                       options.ActionWords[i] + ")";
        }
    }
    if (unrested.empty()) {
        game.RunUntil([&game] { return game.GetState() == GameState::LevelComplete; });
        // Whether the board can still be won, as far as the bounded search knows.
        game.RunUntilAnswered();
    }
    out << GameStateJson(game.GetScene(), game.GetRefs(), options.AdsDemo) << '\n';
    if (!unrested.empty()) {
        err << unrested << '\n';
        return 1;
    }
    return 0;
}

} // namespace tintrove
