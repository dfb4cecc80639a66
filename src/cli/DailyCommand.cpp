// The `tintrove daily` subcommand; see DailyCommand.h.
#include "cli/DailyCommand.h"

#include "cli/ToolMessage.h"
#include "core/LevelText.h"
#include "daily/DailyLevel.h"
#include "platform/assets/AssetFiles.h"

#include <optional>

namespace tintrove {

namespace {

// The levels of a made-ahead file, one text a line (empty lines skipped), or
// nullopt with the reason written to `err`.
std::optional<std::vector<LevelMetadata>> ReadMadeAhead(const std::string& path,
                                                        std::ostream& err) {
    // Shared by both steps below: it holds the reason of whichever one fails.
    std::string error;
    const std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) {
        err << ToolMessage::Line("daily", path, "cannot read", error) << '\n';
        return std::nullopt;
    }
    // A refusal is reported here, once, so Run returns 2 on nullopt without writing a message of
    // its own.
    const std::optional<std::vector<LevelMetadata>> levels = ParseMadeAheadLevels(*text, error);
    if (!levels) {
        err << ToolMessage::Line("daily", path, "not a file of level texts", error) << '\n';
    }
    return levels;
}

} // namespace

int DailyCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<DailyDate> date;
    std::string madeAheadFile;
    // The day and the option may come in either order: `DAY --made-ahead f.txt` reads the same as
    // `--made-ahead f.txt DAY`. When the option is repeated, the last file wins.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--made-ahead") {
            // An empty file name is refused because an empty madeAheadFile means further down that
            // no file was given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                ToolMessage::WriteUsageError(err, "daily", "--made-ahead needs a file", Usage);
                return 2;
            }
            madeAheadFile = args[++i];
        } else if (args[i].starts_with("--") || date) {
            // Reached by an unknown option, or by a second plain word once the day is set.
            ToolMessage::WriteUsageError(err, "daily", "unexpected argument " + args[i], Usage);
            return 2;
        } else {
            date = ParseDailyDate(args[i]);
            if (!date) {
                ToolMessage::WriteUsageError(
                    err, "daily",
                    "'" + args[i] + "' is not a date of the form YYYY-MM-DD that exists", Usage);
                return 2;
            }
        }
    }
    if (!date) {
        ToolMessage::WriteUsageError(err, "daily", "name the day", Usage);
        return 2;
    }
    // The made-ahead file is only a fallback. When this call yields a level the file is neither
    // looked for nor read, so a mistyped --made-ahead path goes unnoticed on such a day.
    std::optional<DailyLevel> daily = MakeDailyLevel(*date);
    if (!daily) {
        // The data folder is searched only when no file was named, so a named file works without
        // one.
        if (madeAheadFile.empty()) {
            const std::string data = FindDataFolder();
            if (data.empty()) {
                err << ToolMessage::Line("daily", {}, "no data folder found",
                                         "name a file of levels made ahead")
                    << '\n';
                return 2;
            }
            madeAheadFile = JoinPath(data, "Levels/DailyMadeAhead.txt");
        }
        const std::optional<std::vector<LevelMetadata>> madeAhead =
            ReadMadeAhead(madeAheadFile, err);
        if (!madeAhead) {
            return 2;
        }
        daily = MadeAheadDailyLevel(*date, *madeAhead);
        if (!daily) {
            err << ToolMessage::Line("daily", madeAheadFile, "no level made ahead",
                                     "the file holds none")
                << '\n';
            return 2;
        }
    }
    // Refers into `daily`, whichever of the two sources filled it, so both kinds of level are
    // printed by the same code.
    const LevelMetadata& level = daily->Level;
    out << WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData, level.EndGridData,
                          level.BestMovesCount, level.MixingRules)
        << '\n';
    return 0;
}

} // namespace tintrove
