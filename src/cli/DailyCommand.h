// `tintrove daily YYYY-MM-DD [--made-ahead FILE]`: prints that UTC day's level
// text, the one every player gets that day, on standard output. A day whose
// draws the solver does not prove within the budget prints the level made
// ahead that the date picks (data/Levels/DailyMadeAhead.txt unless told another
// file: one level text a line). `tintrove check --level FILE` proves it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class DailyCommand {
public:
    DailyCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove daily YYYY-MM-DD [--made-ahead LEVELS_FILE]";

    // `args` are the words after "daily". 0 with the level printed; 2 for a
    // bad date or argument, or no level to print.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
