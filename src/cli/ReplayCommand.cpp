// Reads the replay's options and actions, plays them on a headless game and
// writes what the board, the destinations and the log then hold as JSON.
#include "cli/ReplayCommand.h"

#include "cli/GameStateJson.h"
#include "cli/ReplayScript.h"
#include "cli/ToolMessage.h"
#include "core/GameData.h"
#include "core/LevelId.h"
#include "core/LevelShareCode.h"
#include "core/LevelsManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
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
    std::string Code; // a share code to play instead of a level file
    std::optional<uint64_t> Seed;
    int Fps = 60;
    bool Settle = true;
    std::string SettingsFile;
    // The ads simulator's placeholder fill, so the pacing's ads can be seen.
    bool AdsDemo = false;
    std::vector<ReplayAction> Actions;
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
        } else if (word == "--code") {
            if (!hasValue || args[i + 1].empty() || !options.Code.empty()) {
                return "--code needs one share code";
            }
            options.Code = args[++i];
        } else if (word == "--settings") {
            if (!hasValue || args[i + 1].empty()) {
                return "--settings needs a file";
            }
            options.SettingsFile = args[++i];
        } else if (word.starts_with("--")) {
            return "unknown option " + word;
        } else if (options.LevelFile.empty() && options.Code.empty()) {
            options.LevelFile = word;
        } else if (std::optional<ReplayAction> action = ParseReplayAction(word)) {
            options.Actions.push_back(*action);
        } else {
            return "bad action " + word;
        }
    }
    if (options.LevelFile.empty() && options.Code.empty()) {
        return "no level file";
    }
    if (!options.LevelFile.empty() && !options.Code.empty()) {
        return "a level file and a share code: give one";
    }
    return {};
}

// The code's level text in place of a level file, and its moves ahead of the
// actions given: the rules popup first, as the player who made it closed it.
bool ReadCode(Options& options, std::string& text, std::ostream& err) {
    ShareCodeReading read = LevelShareCode::Read(options.Code);
    if (!read.Level) {
        err << ToolMessage::Line("replay", LevelShareCode::NameInMessages(options.Code),
                                 "share code refused", read.Error)
            << '\n';
        return false;
    }
    std::vector<ReplayAction> actions = {*ParseReplayAction("close-rules")};
    for (const SharedMove& move : read.Level->Moves) {
        actions.push_back(*ParseReplayAction(LevelShareCode::MoveText(move)));
    }
    options.Actions.insert(options.Actions.begin(), actions.begin(), actions.end());
    options.LevelFile = LevelShareCode::NameInMessages(options.Code);
    text = std::move(read.Level->LevelText);
    return true;
}

} // namespace

int ReplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        ToolMessage::WriteUsageError(err, "replay", problem, Usage);
        return 2;
    }
    std::string levelText;
    if (!options.Code.empty()) {
        // The code's level has been through the same reader and limits as a file's.
        if (!ReadCode(options, levelText, err)) {
            return 2;
        }
    } else if (std::optional<ToolMessage::LevelFile> level =
                   ToolMessage::ReadLevelFile("replay", options.LevelFile, err)) {
        levelText = std::move(level->Text);
    } else {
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
            err << ToolMessage::Line("replay", {}, opened.Message) << '\n';
        }
        store = std::move(fileStore);
    }

    // A code's level is keyed as the game keys a shared level: by its text.
    LevelId id = options.Code.empty() ? LevelId() : LevelId::SharedCode(levelText);
    const GameData data = SingleLevelGameData(FindDataFolder(), options.LevelFile,
                                              std::move(levelText), std::move(id));
    HeadlessGame game(*store, data, options.Fps, options.Seed);
    game.GetScene().GetAds().SetFill(options.AdsDemo);
    game.GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    game.StartLevel();
    ReplayRun run = PlayReplayActions(game, options.Actions, options.Settle);
    if (!run.Refused.empty()) {
        err << ToolMessage::Line("replay", options.LevelFile, run.Refused) << '\n';
        return 2;
    }
    // Played without settling, the board must still come to rest once the
    // actions end: a board that never does is the game's fault, reported as one.
    if (!options.Settle && !options.Actions.empty() && !game.RunUntilSettled()) {
        run.NeverRested = "the board did not come to rest: still busy " +
                          std::to_string(static_cast<int>(HeadlessGame::MaxWaitSeconds)) +
                          " s of game time after the last action, action " +
                          std::to_string(options.Actions.size()) + " (" +
                          options.Actions.back().Word + ")";
    }
    if (run.NeverRested.empty()) {
        FinishLevelEnd(game, options.Actions);
        // Whether the board can still be won, as far as the bounded search knows.
        game.RunUntilAnswered();
    }
    out << GameStateJson(game.GetScene(), game.GetRefs(), options.AdsDemo) << '\n';
    if (!run.NeverRested.empty()) {
        err << ToolMessage::Line("replay", options.LevelFile, run.NeverRested) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tintrove
