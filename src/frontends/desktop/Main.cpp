// The `tintrove` binary: with no arguments (or only the play options --data-dir
// DIR, --ads-demo, --frames N and --code CODE) it plays in a window; --screenshot draws a
// game state into a PNG; --listen plays a level with sound and no window;
// progress exports and imports the progress backup; the tool commands (level,
// replay, solve, check) run without a display; --version prints the version.
#include "cli/CommandLine.h"
#include "cli/ToolMessage.h"
#include "frontends/desktop/DesktopGame.h"
#include "frontends/desktop/ListenCommand.h"
#include "frontends/desktop/ProgressCommand.h"
#include "frontends/desktop/ScreenshotCommand.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: tintrove [--data-dir DIR] [--ads-demo] [--frames N] [--code CODE]   play "
           "(settings in DIR, else the user's data folder; --ads-demo shows placeholder ads; "
           "--frames N quits after N frames; --code plays a share code's level and moves)\n"
           "       tintrove --screenshot FILE.png [--size WxH] [--level N] [--seed N] "
           "[--no-settle] [--menu] [--code CODE] [--ui-json FILE] [ACTION...]   draw a game "
           "state into a PNG (--ui-json also writes where every UI element and cell stands)\n"
           "       tintrove --listen LEVEL_FILE [--seed N] [--tail SECONDS] [ACTION...]   play a "
           "level with sound and no window\n"
           "       tintrove progress export|import CODE [--data-dir DIR]   print the progress "
           "as a backup code, or merge one in\n"
           "       tintrove COMMAND [ARGS]\n"
           "       tintrove --version | --help\n"
           "actions: X,Y:U|D|L|R (swipe from a cell), undo, redo, reset, hint, wait:SECONDS, "
           "close-rules, tap:UI_PATH (not for --listen)\n"
           "commands:\n"
        << tintrove::CommandLine::ToolUsage;
}

// A bad command line of the game itself: "tintrove: bad arguments: WHY" and
// the usage, the form every tool's bad command line takes.
void BadArguments(std::ostream& err, const std::string& why) {
    err << tintrove::ToolMessage::Line({}, {}, "bad arguments", why) << '\n';
    PrintUsage(err);
}

// Play options: --data-dir DIR, --ads-demo, --frames N and --code CODE, in any order; nullopt
// (with the reason and the usage on `err`) when they are not that.
std::optional<tintrove::DesktopOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                                         std::ostream& err) {
    tintrove::DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ads-demo") {
            options.AdsDemo = true;
        } else if (args[i] == "--frames") {
            int frames = 0;
            const char* text = i + 1 < args.size() ? args[i + 1].c_str() : "";
            const char* end = text + std::strlen(text);
            const auto [stop, error] = std::from_chars(text, end, frames);
            if (error != std::errc() || stop != end || frames < 1) {
                BadArguments(err, "--frames needs a whole number from 1");
                return std::nullopt;
            }
            options.Frames = frames;
            ++i;
        } else if (args[i] == "--code") {
            if (i + 1 >= args.size() || args[i + 1].empty() || !options.ShareCode.empty()) {
                BadArguments(err, "--code needs one share code");
                return std::nullopt;
            }
            options.ShareCode = args[++i];
        } else if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty() &&
                   options.DataDirectory.empty()) {
            options.DataDirectory = args[++i];
        } else {
            BadArguments(err, args[i] == "--data-dir" ? "--data-dir needs one folder"
                                                      : "unknown option " + args[i]);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string first = args.empty() ? "" : args.front();
    if (args.empty() || first == "--data-dir" || first == "--ads-demo" || first == "--frames" ||
        first == "--code") {
        const std::optional<tintrove::DesktopOptions> options = ParsePlayOptions(args, std::cerr);
        if (!options) {
            return 2;
        }
        return tintrove::RunDesktopGame(*options, std::cerr);
    }
    if (first == "--screenshot") {
        return tintrove::ScreenshotCommand::Run({args.begin() + 1, args.end()}, std::cout,
                                                std::cerr);
    }
    if (first == "--listen") {
        return tintrove::ListenCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (first == "progress") {
        return tintrove::ProgressCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (first == "help" || first == "--help" || first == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    if (first == "--version") {
        std::cout << "tintrove " << TINTROVE_VERSION << '\n';
        return 0;
    }
    if (tintrove::CommandLine::IsToolCommand(first)) {
        return tintrove::CommandLine::RunToolCommand(args, std::cout, std::cerr);
    }
    BadArguments(std::cerr,
                 (first.starts_with("-") ? "unknown option " : "unknown command ") + first);
    return 2;
}
