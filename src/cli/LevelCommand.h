// `tintrove level FILE [--write]`: reads a level text and prints the record
// as one line of JSON, or with --write the text the level writer makes of it,
// so that designers can check what the game will read from a file.
#pragma once

#include "core/LevelMetadata.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class LevelCommand {
public:
    LevelCommand() = delete;

    static constexpr std::string_view Usage = "usage: tintrove level FILE [--write]";

    // `args` are the words after "level". Returns the exit code: 0 on success,
    // 2 for bad arguments, an unreadable file or a malformed level text.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // One line, no line break: sizes, both grids as columns (x outer, y
    // inner), the best count and the rules, colours as unsigned decimals.
    static std::string ToJson(const LevelMetadata& metadata);
};

} // namespace tintrove
