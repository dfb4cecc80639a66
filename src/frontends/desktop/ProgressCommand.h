// `tintrove progress export [--data-dir DIR]` prints the player's progress as
// a backup code; `tintrove progress import CODE [--data-dir DIR]` merges one
// into it, never lowering anything. The folder is the game's own unless
// --data-dir names another; settings of an older build are brought up to date
// first, as the game would on its next start.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class ProgressCommand {
public:
    ProgressCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove progress export [--data-dir DIR]\n"
        "       tintrove progress import CODE [--data-dir DIR]";

    // `args` are the words after "progress". 0 when done, 2 for bad arguments
    // or a code refused, 1 when the settings cannot be read or saved.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
