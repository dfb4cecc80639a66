// The one form of every line the tools print on the error stream:
// "tintrove: COMMAND: FILE: what is wrong: why", the file left out when the
// line is about the command line itself. Also the level file reading that
// `level`, `replay` and `solve` share, with its messages in that form.
#pragma once

#include "core/LevelMetadata.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tintrove::ToolMessage {

// "tintrove: COMMAND: FILE: WHAT: WHY", without "COMMAND: " or "FILE: " when
// `command` or `file` is empty (the game's own command line has no command
// word) and without ": WHY" when `why` is.
std::string Line(std::string_view command, std::string_view file, std::string_view what,
                 std::string_view why = {});
// A bad command line: its line and then the command's usage.
void WriteUsageError(std::ostream& err, std::string_view command, std::string_view problem,
                     std::string_view usage);

struct LevelFile {
    std::string Text;
    LevelMetadata Metadata;
};

// Reads `path` (a regular file within the level text size limit) and parses
// it; on failure writes its one line to `err` and returns nullopt.
std::optional<LevelFile> ReadLevelFile(std::string_view command, const std::string& path,
                                       std::ostream& err);

} // namespace tintrove::ToolMessage
