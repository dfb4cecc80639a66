// `tintrove code LEVEL_FILE [ACTION...]`: prints the share code of a level
// and, when given, the moves played on it (swipes X,Y:U|D|L|R, undo and
// reset); `tintrove replay --code CODE` plays such a code back.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class CodeCommand {
public:
    CodeCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove code LEVEL_FILE [ACTION...]\n"
        "actions: X,Y:U|D|L|R (swipe from a cell), undo, reset";

    // `args` are the words after "code". 0 when the code was printed; 2 for
    // bad arguments, an unreadable or malformed level or a move off its board.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
