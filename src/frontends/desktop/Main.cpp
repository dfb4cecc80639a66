// The `tintrove` binary: with no arguments (or only the play options --data-dir
// DIR and --ads-demo) it plays in a window; --screenshot draws a game state into
// a PNG; the tool commands (level, replay, solve, check) run without a display;
// --version prints the version.
#include "cli/CommandLine.h"
#include "frontends/desktop/DesktopGame.h"
#include "frontends/desktop/ScreenshotCommand.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: tintrove [--data-dir DIR] [--ads-demo]   play (settings in DIR, else the "
           "user's data folder; --ads-demo shows placeholder ads)\n"
           "       tintrove --screenshot FILE.png [--size WxH] [--level N] [ACTION...]\n"
           "       tintrove COMMAND [ARGS]\n"
           "       tintrove --version | --help\n"
           "commands:\n"
        << tintrove::CommandLine::ToolUsage;
}

// Play options: --data-dir DIR and --ads-demo, in any order; nullopt (with the
// reason on `err`) when they are not that.
std::optional<tintrove::DesktopOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                                         std::ostream& err) {
    tintrove::DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ads-demo") {
            options.AdsDemo = true;
        } else if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty() &&
                   options.DataDirectory.empty()) {
            options.DataDirectory = args[++i];
        } else {
            err << "tintrove: bad arguments: "
                << (args[i] == "--data-dir" ? "--data-dir needs one folder"
                                            : "unknown option " + args[i])
                << '\n';
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string first = args.empty() ? "" : args.front();
    if (args.empty() || first == "--data-dir" || first == "--ads-demo") {
        const std::optional<tintrove::DesktopOptions> options = ParsePlayOptions(args, std::cerr);
        if (!options) {
            PrintUsage(std::cerr);
            return 2;
        }
        return tintrove::RunDesktopGame(*options, std::cerr);
    }
    if (first == "--screenshot") {
        return tintrove::ScreenshotCommand::Run({args.begin() + 1, args.end()}, std::cout,
                                                std::cerr);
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
    std::cerr << "tintrove: " << first << ": unknown command: see the usage below\n";
    PrintUsage(std::cerr);
    return 2;
}
