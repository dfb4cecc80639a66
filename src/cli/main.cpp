// The `tintrove` binary: hands the first argument to the subcommand of that
// name. Each subcommand lives in its own file.
#include "cli/CheckCommand.h"
#include "cli/LevelCommand.h"
#include "cli/ReplayCommand.h"
#include "cli/SolveCommand.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Picks a subcommand by the first argument, hands it the remaining words with the standard
// streams, and makes its result the exit code of the process. Standard output is checked after the
// subcommand returns, so a failed write can replace that result.
constexpr std::string_view Usage = "usage: tintrove COMMAND [ARGS]\n"
                                   "commands:\n"
                                   "  level FILE [--write]  print a level text as JSON, or as the "
                                   "level writer's text with --write\n"
                                   "  replay LEVEL_FILE [OPTIONS] ACTION...  play a level headless "
                                   "and print the board as JSON\n"
                                   "  solve LEVEL_FILE [--max-moves N] [--timeout S]  prove a "
                                   "level's optimum and print it as JSON\n"
                                   "  check [CATALOGUE] [--timeout S]  prove every level of a "
                                   "catalogue (the shipped one by default)\n";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string_view command = argv[1];
    // The argc test above keeps argv + 2 within bounds. With just a command the range is empty and
    // so is `args`.
    const std::vector<std::string> args(argv + 2, argv + argc);

    int code = 2;
    if (command == "level") {
        code = tintrove::LevelCommand::Run(args, std::cout, std::cerr);
    } else if (command == "replay") {
        code = tintrove::ReplayCommand::Run(args, std::cout, std::cerr);
    } else if (command == "check") {
        code = tintrove::CheckCommand::Run(args, std::cout, std::cerr);
    } else if (command == "solve") {
        code = tintrove::SolveCommand::Run(args, std::cout, std::cerr);
    } else if (command == "help" || command == "--help" || command == "-h") {
        // Help that was asked for goes to standard output with code 0; the same text after a wrong
        // call goes to the error stream with 2.
        std::cout << Usage;
        code = 0;
    } else {
        std::cerr << "tintrove: unknown command " << command << '\n' << Usage;
        return 2;
    }
    // Output that could not be written is a failure, not a silent success.
    std::cout.flush();
    // The flush has to come first, since a write error may show only when buffered text goes out.
    // A solved level's 0 then becomes 2.
    if (!std::cout) {
        std::cerr << "tintrove: cannot write to standard output\n";
        return 2;
    }
    return code;
}
