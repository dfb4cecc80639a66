// Reads a level file and the moves after it and prints their share code.
#include "cli/CodeCommand.h"

#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "platform/assets/AssetFiles.h"

#include <optional>

namespace tintrove {

int CodeCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    std::vector<SharedMove> moves;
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
            err << "tintrove: code: bad arguments: " << problem << '\n' << Usage << '\n';
            return 2;
        }
    }
    if (levelFile.empty()) {
        err << "tintrove: code: bad arguments: no level file\n" << Usage << '\n';
        return 2;
    }
    std::string readError;
    const std::optional<std::string> text = ReadTextFile(levelFile, readError);
    if (!text) {
        err << "tintrove: code: " << levelFile << ": cannot read: " << readError << '\n';
        return 2;
    }
    const LevelParseResult parsed = ParseLevelText(*text);
    if (!parsed.IsOk()) {
        err << "tintrove: code: " << levelFile
            << ": malformed level text: " << parsed.GetError().What << " (token "
            << parsed.GetError().TokenPos << ")\n";
        return 2;
    }
    const LevelMetadata& level = parsed.GetMetadata();
    if (const std::string fault =
            LevelShareCode::CheckMoves(level.GridXSize, level.GridYSize, moves);
        !fault.empty()) {
        err << "tintrove: code: " << levelFile << ": cannot make a code: " << fault << '\n';
        return 2;
    }
    out << LevelShareCode::Make(level, moves) << '\n';
    return 0;
}

} // namespace tintrove
