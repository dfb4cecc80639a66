// Picks the tool command by its name and runs it with the words after it.
#include "cli/CommandLine.h"

#include "cli/CheckCommand.h"
#include "cli/CodeCommand.h"
#include "cli/DailyCommand.h"
#include "cli/LevelCommand.h"
#include "cli/ReplayCommand.h"
#include "cli/SolveCommand.h"

namespace tintrove::CommandLine {

// RunToolCommand lets a name through only if it is listed here. Its dispatch tests for each of
// these names except `check`, which is the fallback, so a name added here also needs a branch
// there or it would run the check command.
bool IsToolCommand(std::string_view name) {
    return name == "level" || name == "replay" || name == "solve" || name == "check" ||
           name == "code" || name == "daily";
}

int RunToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Emptiness is tested first because front() on an empty vector is undefined.
    if (args.empty() || !IsToolCommand(args.front())) {
        err << "tintrove: " << (args.empty() ? "" : args.front()) << ": unknown command\n";
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const std::string& name = args.front();
    const int code = name == "level"    ? LevelCommand::Run(rest, out, err)
                     : name == "replay" ? ReplayCommand::Run(rest, out, err)
                     : name == "solve"  ? SolveCommand::Run(rest, out, err)
                     : name == "code"   ? CodeCommand::Run(rest, out, err)
                     : name == "daily"  ? DailyCommand::Run(rest, out, err)
                                        : CheckCommand::Run(rest, out, err);
    // Buffered output may fail only when it is flushed, so the stream is tested after the flush. A
    // failed write replaces the command's own code: a check that returned 1 then exits with 2.
    out.flush();
    if (!out) {
        err << "tintrove: " << name << ": standard output: cannot write\n";
        return 2;
    }
    return code;
}

} // namespace tintrove::CommandLine
