// Candidate levels for a picture, under every plan: each one that comes out
// adds up (a ring for every end cell, every end colour made or played), uses
// the palette's rules and starts on one connected shape of cells.
#include "levelgen/Candidates.h"

#include "palette/Palette.h"
#include "solver/LevelConsistency.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tintrove::levelgen {
namespace {

// Pictures drawn as rows of palette letters become end layouts through EndLayout, and
// MakeCandidate tries to work back from each to a starting level. What it returns goes through
// FindLevelInconsistencies, the flood fill in Connected and a lookup in the set of palette rules.
// An attempt may return nothing and is then skipped, so a count of the levels made keeps the test
// from passing without having checked enough of them.
LevelGrid EndLayout(const std::vector<std::string>& rows) {
    // Grids are indexed column first, so "GGT" as the top row puts T at end[2][0]. The first row
    // sets the width, and no later row may be longer.
    LevelGrid end(rows[0].size(), std::vector<uint32_t>(rows.size(), 0));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // A character that is no palette colour leaves 0, which Connected reads as no cell.
            const std::optional<PaletteColor> color = FindPaletteColor(rows[y][x]);
            end[x][y] = color ? color->Packed : 0;
        }
    }
    return end;
}

bool Connected(const LevelGrid& start) {
    std::set<std::pair<size_t, size_t>> cells;
    for (size_t x = 0; x < start.size(); ++x) {
        for (size_t y = 0; y < start[x].size(); ++y) {
            if (start[x][y] != 0) {
                cells.insert({x, y});
            }
        }
    }
    // The fill starts from the first filled cell, so the grid must have at least one.
    std::set<std::pair<size_t, size_t>> reached = {*cells.begin()};
    std::vector<std::pair<size_t, size_t>> open = {*cells.begin()};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        // Cells join by their sides, not their corners. At x or y 0 the subtraction wraps to the
        // largest size_t, which is never in the set, so the edges need no check of their own.
        for (const auto& next : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            if (cells.contains(next) && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    // Only members of cells are ever reached, so equal sizes mean none was left out.
    return reached.size() == cells.size();
}

TEST(CandidatesTest, EveryCandidateAddsUpOnOneShapeWithThePalettesRules) {
    const std::vector<std::vector<std::string>> pictures = {
        {"OO", "OO"},             // one colour that can be mixed
        {"NN.", "WW.", "WW."},    // pink, which white can help make
        {".KK.", "KYYK", "KYYK"}, // brown around yellow
        {"GGT", "PPT", "OOB"},    // many colours
    };
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> paletteRules;
    for (const PaletteRule& rule : PaletteRules) {
        // The order of the two sources counts: a level rule with them swapped would not be found.
        paletteRules.insert({FindPaletteColor(rule.Src1)->Packed,
                             FindPaletteColor(rule.Src2)->Packed,
                             FindPaletteColor(rule.Mix)->Packed});
    }
    int made = 0;
    // The fixed seed makes runs repeatable, and one generator serves all the attempts in turn.
    std::mt19937_64 random(7);
    for (const auto& rows : pictures) {
        for (const Plan mixing : {Plan::None, Plan::Some, Plan::All, Plan::ThreeRules}) {
            for (const bool fromPicture : {false, true}) {
                for (int attempt = 0; attempt < 8; ++attempt) {
                    const std::optional<LevelMetadata> level =
                        MakeCandidate(EndLayout(rows), {mixing, fromPicture}, random);
                    if (!level) {
                        continue;
                    }
                    ++made;
                    SCOPED_TRACE(rows[0] + " plan " + std::to_string(static_cast<int>(mixing)));
                    EXPECT_EQ(FindLevelInconsistencies(*level), std::vector<std::string>{});
                    EXPECT_TRUE(Connected(level->StartGridData));
                    // This holds both ways: a plan that mixes must also bring at least one rule.
                    EXPECT_EQ(level->MixingRules.empty(), mixing == Plan::None);
                    for (const ColorMixingRule& rule : level->MixingRules) {
                        EXPECT_TRUE(
                            paletteRules.contains({rule.Src1Ring, rule.Src2Ring, rule.MixRing}));
                    }
                }
            }
        }
    }
    // 4 pictures, 4 plans, 2 settings of fromPicture and 8 attempts make 256 tries, of which more
    // than 100 must give a level.
    EXPECT_GT(made, 100);
}

} // namespace
} // namespace tintrove::levelgen
