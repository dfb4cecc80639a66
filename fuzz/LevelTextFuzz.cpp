// Level text: whatever parses is within the game's limits, and writing it and
// reading it back gives the same record and the same text.
#include "FuzzCheck.h"
#include "core/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    const LevelParseResult parsed = ParseLevelText(fuzz::AsText(data, size));
    // Rejected input is a normal outcome, not a crash. It only has to give a non-empty
    // description, and it ends here because there is no record to check.
    if (!parsed.IsOk()) {
        fuzz::Check(!DescribeLevelParseError(parsed.GetError()).empty(), "an error says why");
        return 0;
    }
    const LevelMetadata& level = parsed.GetMetadata();
    // A side of 0 passes, so the round trip below also covers empty grids if the parser accepts
    // them.
    fuzz::Check(level.GridXSize >= 0 && level.GridXSize <= LevelLimits::MaxGridSide &&
                    level.GridYSize >= 0 && level.GridYSize <= LevelLimits::MaxGridSide,
                "sizes within the limits");
    fuzz::Check(level.MixingRules.size() <= static_cast<size_t>(LevelLimits::MaxMixingRules),
                "rules within the limit");
    const std::string written =
        WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData, level.EndGridData,
                       level.BestMovesCount, level.MixingRules);
    const LevelParseResult again = ParseLevelText(written);
    // Checked before the record is used, since a failed parse has none to compare.
    fuzz::Check(again.IsOk(), "a written level reads back");
    fuzz::Check(again.GetMetadata() == level, "the same record");
    const LevelMetadata& back = again.GetMetadata();
    // Compared with the first written text, not the fuzzed input, which may spell the same level
    // differently.
    fuzz::Check(WriteLevelText(back.GridXSize, back.GridYSize, back.StartGridData, back.EndGridData,
                               back.BestMovesCount, back.MixingRules) == written,
                "the same text");
    return 0;
}
