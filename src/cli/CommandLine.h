// The tool commands of the `tintrove` binary (`level`, `replay`, `solve`,
// `check`, `code`): each needs no display and is run by name with the words after it.
// The front end that owns the binary's entry point hands these over.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove::CommandLine {

inline constexpr std::string_view ToolUsage =
    "  level FILE [--write]  print a level text as JSON, or as the level writer's text with "
    "--write\n"
    "  replay LEVEL_FILE|--code CODE [--no-settle] [OPTIONS] ACTION...  play a level (or a "
    "share code's level and moves) headless, each action once the board settles or, with "
    "--no-settle, in the frame after the one before, and print the board as JSON\n"
    "  solve LEVEL_FILE [--max-moves N] [--timeout S]  prove a level's optimum and print it as "
    "JSON\n"
    "  check [CATALOGUE] [--timeout S]  prove every level of a catalogue (the shipped one by "
    "default)\n"
    "  code LEVEL_FILE [ACTION...]  print the share code of a level and the moves played on it\n";

bool IsToolCommand(std::string_view name);
// `args` are the command's name and the words after it. Returns the exit code;
// output that could not be written is a failure, not a silent success.
int RunToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tintrove::CommandLine
