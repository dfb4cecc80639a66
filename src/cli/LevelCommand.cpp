// The `tintrove level` subcommand; see LevelCommand.h.
#include "cli/LevelCommand.h"

#include "core/LevelText.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace tintrove {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or the system's reason why it could not be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    std::array<char, 65536> buffer{};
    while (true) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        content.append(buffer.data(), got);
        if (got < buffer.size()) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        reason = errno != 0 ? std::strerror(errno) : "read error";
        return std::nullopt;
    }
    return content;
}

void AppendGrid(std::string& json, const LevelGrid& grid) {
    json += '[';
    for (size_t x = 0; x < grid.size(); ++x) {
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
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--write") {
            write = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "tintrove level: unknown option " << arg << '\n' << Usage << '\n';
            return 2;
        } else if (path) {
            err << "tintrove level: expected one FILE\n" << Usage << '\n';
            return 2;
        } else {
            path = arg;
        }
    }
    if (!path) {
        err << "tintrove level: missing FILE\n" << Usage << '\n';
        return 2;
    }

    std::string reason;
    const std::optional<std::string> text = ReadWholeFile(*path, reason);
    if (!text) {
        err << *path << ": cannot read: " << reason << '\n';
        return 2;
    }
    const LevelParseResult result = ParseLevelText(*text);
    if (!result.IsOk()) {
        const LevelParseError& error = result.GetError();
        err << *path << ": malformed level text: " << error.What << " (token " << error.TokenPos
            << ")\n";
        return 2;
    }
    const LevelMetadata& level = result.GetMetadata();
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
