/*
 * Turns a command line into one drawn picture of a headless game. ParseOptions fills an Options
 * and Run then checks the game data and the level number before it creates anything that needs GL.
 * The offscreen context comes first, then the renderer, then a HeadlessGame on a settings store in
 * memory that is filled so that the game resumes at the wanted level. The replay actions run on
 * that game, and only afterwards is its scene rendered, read back and saved, with the layout
 * report taken from the same scene. A run that never came to rest is still drawn and is reported
 * last.
 */
#include "frontends/desktop/ScreenshotCommand.h"

#include "board/RingsGridManager.h"
#include "cli/ReplayScript.h"
#include "cli/ToolMessage.h"
#include "content/ScreenLayoutReport.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelShareCode.h"
#include "flow/GameStateManager.h"
#include "frontends/desktop/FirstFrameAssets.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"
#include "platform/storage/MemorySettingsStore.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <charconv>
#include <fstream>
#include <optional>

namespace tintrove {

namespace {

// The default size has the 9:16 shape of the headless game's own 1080x1920 screen, at half its
// width and height. Empty strings mean that the option was not given.
struct Options {
    std::string File;
    int32_t Width = 540;
    int32_t Height = 960;
    int32_t Level = 1;
    uint64_t Seed = 1;
    bool Settle = true;
    bool Menu = false;  // stay at the main menu rather than start the level
    std::string Code;   // a share code to open instead of starting level N
    std::string UiJson; // where to write the screen's layout, when asked
    std::vector<ReplayAction> Actions;
};

// The whole text has to be the number: "12a" stops at the "a" and fails, and so do an empty text,
// a leading space and a value too large for T. `value` may already be overwritten on failure, as
// with the 12 here, so callers must not use it then.
template <class T> bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// For "540x960" the x is found at index 3, which gives 540 and 960. A second x, as in "540x960x2",
// fails because the height must be a number to its end. Both limits are themselves allowed.
bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width >= 16 && height >= 16 &&
           width <= 4096 && height <= 4096;
}

// Returns the reason for a refusal, or an empty string when all words were understood. Options may
// stand anywhere, but the first other word is the file and the later ones are actions: `a.png undo
// --seed 3 redo` gives the file a.png and the actions undo and redo. A repeated option that takes
// a value overwrites the earlier one.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--size") {
            if (!hasValue || !ParseSize(args[i + 1], options.Width, options.Height)) {
                return "--size needs WIDTHxHEIGHT, each from 16 to 4096";
            }
            ++i;
        } else if (word == "--level") {
            if (!hasValue || !ParseNumber(args[i + 1], options.Level) || options.Level < 1) {
                return "--level needs a level number from 1";
            }
            ++i;
        } else if (word == "--seed") {
            // Seed is unsigned, and std::from_chars accepts no minus sign for such a type, so "-1"
            // is refused without a check of its own.
            if (!hasValue || !ParseNumber(args[i + 1], options.Seed)) {
                return "--seed needs a non-negative whole number";
            }
            ++i;
        } else if (word == "--no-settle") {
            options.Settle = false;
        } else if (word == "--menu") {
            options.Menu = true;
        } else if (word == "--code") {
            if (!hasValue || args[i + 1].empty()) {
                return "--code needs a share code";
            }
            options.Code = args[++i];
        } else if (word == "--ui-json") {
            if (!hasValue || args[i + 1].empty()) {
                return "--ui-json needs a file name";
            }
            options.UiJson = args[++i];
        } else if (word.starts_with("--")) {
            // This test comes before the file and the actions, so a mistyped option is never taken
            // for the name of the output file.
            return "unknown option " + word;
        } else if (options.File.empty()) {
            options.File = word;
        } else if (std::optional<ReplayAction> action = ParseReplayAction(word)) {
            options.Actions.push_back(*action);
        } else {
            return "bad action " + word;
        }
    }
    if (options.File.empty()) {
        return "no output file";
    }
    return {};
}

// Levels are numbered across the groups, so groups of 10 and 5 levels make 15 the highest number
// that Run accepts.
size_t LevelCount(const GameData& data) {
    size_t count = 0;
    for (const LevelFilesPerStep& group : data.Catalogue.Groups) {
        count += group.LevelMetas.size();
    }
    return count;
}

} // namespace

int ScreenshotCommand::Run(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    Options options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        ToolMessage::WriteUsageError(err, "--screenshot", problem, Usage);
        return 2;
    }
    const std::string dataFolder = FindDataFolder();
    if (dataFolder.empty()) {
        err << ToolMessage::Line("--screenshot", {}, "no data folder found",
                                 "set TINTROVE_DATA to the game's data folder")
            << '\n';
        return 2;
    }
    const GameData data = LoadGameData(dataFolder);
    if (!data.Errors.empty()) {
        err << ToolMessage::Line("--screenshot", {}, data.Errors.front()) << '\n';
        return 2;
    }
    const size_t levels = LevelCount(data);
    // The cast cannot wrap, since ParseOptions lets no level below 1 through. The check also
    // applies with --menu or --code, where the level stays 1 unless given.
    if (static_cast<size_t>(options.Level) > levels) {
        err << ToolMessage::Line("--screenshot", {}, "no level " + std::to_string(options.Level),
                                 "the game has " + std::to_string(levels))
            << '\n';
        return 2;
    }

    // Made on other threads while the GL context is.
    FirstFrameAssets assets;
    std::string error;
    std::unique_ptr<OffscreenContext> context =
        OffscreenContext::Create(options.Width, options.Height, error);
    if (context == nullptr) {
        err << ToolMessage::Line("--screenshot", {}, "cannot draw", error) << '\n';
        return 1;
    }
    // Declared after the context, so it is destroyed first, while the context still exists.
    SceneRenderer renderer;
    if (!renderer.Initialise(assets.TakeFont(), error)) {
        err << ToolMessage::Line("--screenshot", {}, "cannot draw", error) << '\n';
        return 1;
    }

    // A fresh store keeps the player's own settings out of the picture. For level 5 it says that 4
    // levels are cleared, and it must be filled before the game below is built on it.
    MemorySettingsStore store;
    // The game resumes after the levels it has cleared.
    store.SetInt(std::string(Constants::PPLevelClearedKey), options.Level - 1);
    // A player past the first level has made a move, which ends the first-play guide.
    if (options.Level > 1) {
        store.SetInt(std::string(Constants::PPNUXFinished), 1);
    }
    assets.WaitForArt();
    HeadlessGame game(store, data, 60, options.Seed);
    // The game starts with its own portrait size, so the picture's size is set before any frame
    // runs and before swipes are aimed at screen points.
    game.GetScene().GetScreen().Resize(options.Width, options.Height);
    game.GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    if (!options.Code.empty()) {
        // HeadlessGame::OpenShareCode answers only true or false, so the code is read here first
        // to have a reason to print. A code takes precedence over --menu, and --menu over --level.
        if (const ShareCodeReading read = LevelShareCode::Read(options.Code); !read.Level) {
            err << ToolMessage::Line("--screenshot", LevelShareCode::NameInMessages(options.Code),
                                     "share code refused", read.Error)
                << '\n';
            return 2;
        }
        game.OpenShareCode(options.Code);
    } else if (options.Menu) {
        // StartLevel and OpenShareCode run a first frame themselves; the menu needs one here.
        game.GetDriver().RunFrames(1);
    } else {
        game.StartLevel();
    }
    const ReplayRun run = PlayReplayActions(game, options.Actions, options.Settle);
    const std::string where = !options.Code.empty() ? LevelShareCode::NameInMessages(options.Code)
                                                    : "level " + std::to_string(options.Level);
    // A refused action ends the run before the file is touched.
    if (!run.Refused.empty()) {
        err << ToolMessage::Line("--screenshot", where, run.Refused) << '\n';
        return 2;
    }
    // With --no-settle no further frames run here, so the picture shows the moment at which the
    // actions ended.
    if (options.Settle && run.NeverRested.empty()) {
        FinishLevelEnd(game, options.Actions);
    }

    context->Bind();
    renderer.Render(game.GetScene(), options.Width, options.Height);
    const PixelImage image = context->ReadPixels();
    if (!SavePng(options.File, image, error)) {
        err << ToolMessage::Line("--screenshot", options.File, "cannot write", error) << '\n';
        return 1;
    }
    out << options.File << '\n';
    if (!options.UiJson.empty()) {
        std::ofstream json(options.UiJson, std::ios::binary | std::ios::trunc);
        WriteScreenLayoutJson(json, ReportScreenLayout(game.GetScene(), game.GetRefs()));
        // Buffered text may fail only when it is pushed out, so without the flush the check below
        // could miss a write that did not succeed.
        json.flush();
        if (!json) {
            err << ToolMessage::Line("--screenshot", options.UiJson, "cannot write",
                                     "the layout could not be written there")
                << '\n';
            return 1;
        }
        out << options.UiJson << '\n';
    }
    // Reported after the files are written, so the picture of the restless board is there to look
    // at although the exit code is 1.
    if (!run.NeverRested.empty()) {
        err << ToolMessage::Line("--screenshot", where, run.NeverRested) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tintrove
