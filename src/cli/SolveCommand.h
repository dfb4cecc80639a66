// `tintrove solve LEVEL_FILE [--max-moves N] [--timeout S]`: proves a level
// with the rules model's optimal search and prints the verdict as one JSON
// object; the exit code says the same (0 solvable, 1 unsolvable, 3 undecided,
// 2 bad input).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace tintrove {

class SolveCommand {
public:
    SolveCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove solve LEVEL_FILE [--max-moves N] [--timeout SECONDS] [--max-memory MB] "
        "[--threads N]";

    // The search's memory cap from --max-memory's value, a whole number of
    // megabytes; an empty string, or the problem.
    static std::string ParseMaxMemory(const std::string& value, uint64_t& bytes);

    // `args` are the words after "solve".
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
