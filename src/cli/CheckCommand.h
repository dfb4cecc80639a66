// `tintrove check [CATALOGUE] [--timeout S]`: proves every level of a
// catalogue (the shipped one by default): it parses, its data adds up, its
// colours are far enough apart for every player, the solver's optimum equals
// its BestMovesCount, and its picture (its own, in whole square cells) and
// animation load. The play order first, one line per level (with its
// difficulty, solver/Difficulty.h, when proved), a warning for each level of
// the play order that stands out above the five before it, a summary line,
// exit 1 on any failure. `--level FILE` checks one level text alone (the
// daily level's, which has no picture): all but the picture and animation.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class CheckCommand {
public:
    CheckCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove check [CATALOGUE_FILE | --level LEVEL_FILE] "
        "[--timeout SECONDS_PER_LEVEL] [--max-memory MB_PER_LEVEL]";

    // `args` are the words after "check". 0 when every level passes, 1 when
    // any fails or the catalogue holds none, 2 for bad arguments or a
    // catalogue that cannot be read.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
