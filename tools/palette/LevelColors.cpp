/*
 * Gathers the distinct colours of a level and measures them pair by pair under each vision,
 * writing a message when the closest pair falls short of that vision's minimum. The colour list is
 * built once per check and shared by all the visions, since only the distance depends on the
 * vision. Nothing is kept between calls.
 */
#include "palette/LevelColors.h"

#include "core/ColorsDB.h"
#include "core/Types.h"

#include <cstdio>
#include <set>

namespace tintrove {

double MinColorDifference(Vision vision) {
    return vision == Vision::Normal ? 20.0 : 12.0;
}

std::vector<uint32_t> LevelColors(const LevelMetadata& level) {
    std::set<uint32_t> colors;
    for (const LevelGrid* grid : {&level.StartGridData, &level.EndGridData}) {
        for (const std::vector<uint32_t>& column : *grid) {
            colors.insert(column.begin(), column.end());
        }
    }
    for (const ColorMixingRule& rule : level.MixingRules) {
        colors.insert({rule.Src1Ring, rule.Src2Ring, rule.MixRing});
    }
    // Erased last, so one step covers both the empty cells of the grids and any zero in a rule.
    colors.erase(Types::UnknownRing);
    return {colors.begin(), colors.end()};
}

std::optional<ColorPair> ClosestColorPair(const std::vector<uint32_t>& colors, Vision vision) {
    std::optional<ColorPair> closest;
    for (size_t i = 0; i < colors.size(); ++i) {
        for (size_t j = i + 1; j < colors.size(); ++j) {
            const double difference =
                ColorDifference(Types::ConvertUIntToColor32(colors[i]),
                                Types::ConvertUIntToColor32(colors[j]), vision);
            // On a tie the earlier pair stays, so the order of `colors` decides which is named.
            // Eleven colours make 55 comparisons.
            if (!closest || difference < closest->Difference) {
                closest = ColorPair{colors[i], colors[j], difference};
            }
        }
    }
    return closest;
}

namespace {

std::string ColorCode(uint32_t packed) {
    return ColorHexCode(Types::ConvertUIntToColor32(packed));
}

} // namespace

std::vector<std::string> FindColorClashes(const LevelMetadata& level) {
    std::vector<std::string> clashes;
    const std::vector<uint32_t> colors = LevelColors(level);
    for (const Vision vision : AllVisions) {
        const std::optional<ColorPair> pair = ClosestColorPair(colors, vision);
        // A pair exactly at the minimum passes: under a dichromacy 12.0 is accepted and 11.9 is
        // reported.
        if (!pair || pair->Difference >= MinColorDifference(vision)) {
            continue;
        }
        char line[160];
        // The temporary strings live until the call ends, so their c_str() pointers stay valid.
        // Rounding can print 19.96 as 20.0 although it is reported.
        std::snprintf(line, sizeof(line),
                      "colours %s and %s look alike %s %s: they differ by %.1f (CIEDE2000), "
                      "at least %.0f needed",
                      ColorCode(pair->First).c_str(), ColorCode(pair->Second).c_str(),
                      vision == Vision::Normal ? "to" : "under",
                      vision == Vision::Normal ? "normal vision"
                                               : std::string(VisionName(vision)).c_str(),
                      pair->Difference, MinColorDifference(vision));
        clashes.emplace_back(line);
    }
    return clashes;
}

} // namespace tintrove
