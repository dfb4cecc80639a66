/*
 * Counts the rings and end-layout cells of each colour in one pass over the grid, then grows the
 * set of colours the mixing rules can make and holds both counts against it. Problems are gathered
 * rather than returned at the first, so one call can report several.
 */
#include "solver/LevelConsistency.h"

#include <algorithm>
#include <map>
#include <set>

namespace tintrove {

std::vector<std::string> FindLevelInconsistencies(const LevelMetadata& level) {
    std::vector<std::string> problems;
    std::map<uint32_t, int> startCounts;
    std::map<uint32_t, int> endCounts;
    int rings = 0;
    int endCells = 0;
    for (int32_t x = 0; x < level.GridXSize; ++x) {
        for (int32_t y = 0; y < level.GridYSize; ++y) {
            // Zero means an empty cell; start and end are tested apart because one position may
            // hold both.
            if (const uint32_t start = level.StartGridData[x][y]; start != 0) {
                ++startCounts[start];
                ++rings;
            }
            if (const uint32_t end = level.EndGridData[x][y]; end != 0) {
                ++endCounts[end];
                ++endCells;
            }
        }
    }
    if (rings == 0) {
        problems.push_back("no rings on the board");
    }
    if (rings != endCells) {
        problems.push_back(std::to_string(rings) + " rings but " + std::to_string(endCells) +
                           " end-layout cells: every ring ends in a destination");
    }

    // The colours the rules can make from the start colours.
    std::set<uint32_t> reachable;
    for (const auto& [color, count] : startCounts) {
        reachable.insert(color);
    }
    // Passes repeat until one adds nothing, because a rule may need a colour that a later rule
    // makes. With start colours 1 and 2 and rules 1+3=4, then 1+2=3, the first pass adds 3, the
    // second adds 4 and the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ColorMixingRule& rule : level.MixingRules) {
            if (rule.MixRing != 0 && rule.Src1Ring != rule.Src2Ring &&
                reachable.contains(rule.Src1Ring) && reachable.contains(rule.Src2Ring) &&
                reachable.insert(rule.MixRing).second) {
                grew = true;
            }
        }
    }
    // This looks only at whether a rule names the colour, not whether its sources are reachable,
    // so the count check below is skipped for any colour so named.
    const auto touched = [&level](uint32_t color) {
        return std::any_of(level.MixingRules.begin(), level.MixingRules.end(),
                           [color](const ColorMixingRule& rule) {
                               return rule.Src1Ring != rule.Src2Ring &&
                                      (rule.Src1Ring == color || rule.Src2Ring == color ||
                                       rule.MixRing == color);
                           });
    };
    for (const auto& [color, count] : endCounts) {
        if (!reachable.contains(color)) {
            problems.push_back("end colour " + std::to_string(color) +
                               " is neither a start colour nor made by the rules");
            // Without this, an end colour no rule names would be reported twice, the second time
            // as having 0 rings.
            continue;
        }
        const auto start = startCounts.find(color);
        const int startCount = start == startCounts.end() ? 0 : start->second;
        if (!touched(color) && startCount != count) {
            problems.push_back("colour " + std::to_string(color) + " has " +
                               std::to_string(startCount) + " rings, no rule changes it, but " +
                               std::to_string(count) + " end-layout cells");
        }
    }
    // Start colours missing from the end layout never come up in the loop above.
    for (const auto& [color, count] : startCounts) {
        if (!endCounts.contains(color) && !touched(color)) {
            problems.push_back("colour " + std::to_string(color) +
                               " has no destination and no rule changes it");
        }
    }
    return problems;
}

} // namespace tintrove
