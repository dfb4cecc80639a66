// The `tintrove level` subcommand; see LevelCommand.h.
#include "cli/LevelCommand.h"

#include "cli/ToolMessage.h"
#include "core/LevelText.h"

#include <optional>

namespace tintrove {

namespace {

// Turns a level file into one line on the output stream: a JSON record, or with --write the text
// WriteLevelText makes of the parsed fields. Run sorts the words into one path and a flag, has
// ToolMessage::ReadLevelFile load and parse the file, then picks the form. ToJson builds the
// record by plain appends and calls AppendGrid once per grid; nothing needs escaping because the
// values are all numbers. A failing path returns 2 before anything reaches `out`.
void AppendGrid(std::string& json, const LevelGrid& grid) {
    json += '[';
    for (size_t x = 0; x < grid.size(); ++x) {
        // The comma goes before each column but the first, so an empty grid gives [] and columns
        // {1,2} and {3,4} give [[1,2],[3,4]].
        json += x == 0 ? "[" : ",[";
        for (size_t y = 0; y < grid[x].size(); ++y) {
            if (y != 0) {
                json += ',';
            }
            json += std::to_string(grid[x][y]);
        }
        json += ']';
    }
    json += ']';
}

} // namespace

std::string LevelCommand::ToJson(const LevelMetadata& metadata) {
    std::string json = "{\"GridXSize\":" + std::to_string(metadata.GridXSize) +
                       ",\"GridYSize\":" + std::to_string(metadata.GridYSize) +
                       ",\"StartGridData\":";
    AppendGrid(json, metadata.StartGridData);
    json += ",\"EndGridData\":";
    AppendGrid(json, metadata.EndGridData);
    json += ",\"BestMovesCount\":" + std::to_string(metadata.BestMovesCount);
    json += ",\"MixingRules\":[";
    for (size_t k = 0; k < metadata.MixingRules.size(); ++k) {
        const ColorMixingRule& rule = metadata.MixingRules[k];
        json += k == 0 ? "[" : ",[";
        json += std::to_string(rule.Src1Ring) + ',' + std::to_string(rule.Src2Ring) + ',' +
                std::to_string(rule.MixRing) + ']';
    }
    json += "]}";
    return json;
}

int LevelCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> path;
    bool write = false;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // Only the first "--" is swallowed. Words after it are paths, so `-- --write` reads a file
        // named --write.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--write") {
            // A lone "-" has size 1 and so passes as a path, not as an unknown option.
            write = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            ToolMessage::WriteUsageError(err, "level", "unknown option " + arg, Usage);
            return 2;
        } else if (path) {
            ToolMessage::WriteUsageError(err, "level", "more than one level file", Usage);
            return 2;
        } else {
            path = arg;
        }
    }
    if (!path) {
        ToolMessage::WriteUsageError(err, "level", "no level file", Usage);
        return 2;
    }

    const std::optional<ToolMessage::LevelFile> file =
        ToolMessage::ReadLevelFile("level", *path, err);
    if (!file) {
        return 2;
    }
    const LevelMetadata& level = file->Metadata;
    if (write) {
        out << WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData,
                              level.EndGridData, level.BestMovesCount, level.MixingRules)
            << '\n';
    } else {
        out << ToJson(level) << '\n';
    }
    return 0;
}

} // namespace tintrove
