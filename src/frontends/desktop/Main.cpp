// The `tintrove` binary: with no arguments (or only --data-dir DIR) it plays
// in a window; --screenshot draws a game state into a PNG; the tool commands
// (level, replay) run without a display.
#include "cli/CommandLine.h"
#include "frontends/desktop/DesktopGame.h"
#include "frontends/desktop/ScreenshotCommand.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: tintrove [--data-dir DIR]   play (settings in DIR, else the user's data "
           "folder)\n"
           "       tintrove --screenshot FILE.png [--size WxH] [--level N] [ACTION...]\n"
           "       tintrove COMMAND [ARGS]\n"
           "commands:\n"
        << tintrove::CommandLine::ToolUsage;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return tintrove::RunDesktopGame({}, std::cerr);
    }
    const std::string& first = args.front();
    if (first == "--data-dir") {
        if (args.size() != 2 || args[1].empty()) {
            std::cerr << "tintrove: --data-dir needs one folder and nothing after it\n";
            PrintUsage(std::cerr);
            return 2;
        }
        return tintrove::RunDesktopGame({args[1]}, std::cerr);
    }
    if (first == "--screenshot") {
        return tintrove::ScreenshotCommand::Run({args.begin() + 1, args.end()}, std::cout,
                                                std::cerr);
    }
    if (first == "help" || first == "--help" || first == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    if (tintrove::CommandLine::IsToolCommand(first)) {
        return tintrove::CommandLine::RunToolCommand(args, std::cout, std::cerr);
    }
    std::cerr << "tintrove: unknown command " << first << '\n';
    PrintUsage(std::cerr);
    return 2;
}
