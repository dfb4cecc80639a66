// Reads a level file and the moves after it and prints their share code.
#include "cli/CodeCommand.h"

#include "cli/ToolMessage.h"
#include "core/LevelShareCode.h"

#include <optional>

namespace tintrove {

int CodeCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    std::vector<SharedMove> moves;
    // The first word that is not an option is taken as the level file and every later one must be
    // a move, so the file has to come first. The first bad word ends the run.
    for (const std::string& word : args) {
        std::string problem;
        if (word.starts_with("--")) {
            problem = "unknown option " + word;
        } else if (levelFile.empty()) {
            levelFile = word;
        } else if (std::optional<SharedMove> move = LevelShareCode::ParseMove(word)) {
            moves.push_back(*move);
        } else {
            problem = word + " is not a move a code can hold";
        }
        if (!problem.empty()) {
            ToolMessage::WriteUsageError(err, "code", problem, Usage);
            return 2;
        }
    }
    if (levelFile.empty()) {
        ToolMessage::WriteUsageError(err, "code", "no level file", Usage);
        return 2;
    }
    const std::optional<ToolMessage::LevelFile> read =
        ToolMessage::ReadLevelFile("code", levelFile, err);
    if (!read) {
        return 2;
    }
    const LevelMetadata& level = read->Metadata;
    // Whether a move lies on the board depends on the grid size, so this check has to wait until
    // the level is read. An empty fault means the moves can be coded; otherwise nothing is written
    // to `out`.
    if (const std::string fault =
            LevelShareCode::CheckMoves(level.GridXSize, level.GridYSize, moves);
        !fault.empty()) {
        err << ToolMessage::Line("code", levelFile, "cannot make a code", fault) << '\n';
        return 2;
    }
    out << LevelShareCode::Make(level, moves) << '\n';
    return 0;
}

} // namespace tintrove
