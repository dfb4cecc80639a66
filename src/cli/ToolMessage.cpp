// Builds the tools' error lines and reads level files for them.
#include "cli/ToolMessage.h"

#include "core/LevelLimits.h"
#include "core/LevelText.h"
#include "platform/assets/AssetFiles.h"

namespace tintrove::ToolMessage {

// Joins the parts of an error line with ": ", skipping the empty ones, and builds on that to
// report usage errors and level files that cannot be read or parsed. Line adds no newline, so its
// callers end the line themselves.
std::string Line(std::string_view command, std::string_view file, std::string_view what,
                 std::string_view why) {
    std::string line = "tintrove: ";
    if (!command.empty()) {
        line += command;
        line += ": ";
    }
    if (!file.empty()) {
        line += file;
        line += ": ";
    }
    line += what;
    if (!why.empty()) {
        line += ": ";
        line += why;
    }
    return line;
}

void WriteUsageError(std::ostream& err, std::string_view command, std::string_view problem,
                     std::string_view usage) {
    err << Line(command, {}, "bad arguments", problem) << '\n' << usage << '\n';
}

std::optional<LevelFile> ReadLevelFile(std::string_view command, const std::string& path,
                                       std::ostream& err) {
    std::string readError;
    // The size limit goes to the reader, so an oversized file fails here, before any parsing.
    std::optional<std::string> text = ReadTextFile(path, readError, LevelLimits::MaxLevelTextBytes);
    if (!text) {
        err << Line(command, path, "cannot read", readError) << '\n';
        return std::nullopt;
    }
    LevelParseResult parsed = ParseLevelText(*text);
    if (!parsed.IsOk()) {
        // The parser's description fills the "what" part, so this line has no separate reason.
        err << Line(command, path, DescribeLevelParseError(parsed.GetError())) << '\n';
        return std::nullopt;
    }
    // The text is moved out only after parsing has finished reading it.
    return LevelFile{std::move(*text), std::move(parsed.GetMetadata())};
}

} // namespace tintrove::ToolMessage
