/*
 * Turns a level's metadata into the fixed tables the solver works from: colours become small ids,
 * cells become indices and mixing rules become lookup arrays. FromMetadata builds them in stages
 * that lean on earlier ones, so the palette must be complete before a colour is looked up, blocked
 * cells known before landing masks, and mixing tables filled before the flags drawn from them. A
 * level beyond the solver's bounds ends the build early with an error text and no model.
 */
#include "solver/SolverLevel.h"

#include <algorithm>

namespace tintrove {

namespace {

// Adds `packed` to the palette when it is new; false when the palette is full.
bool AddColor(std::vector<uint32_t>& palette, uint32_t packed) {
    // Zero and colours already held succeed even when the palette is full. Index 0 takes one of
    // the 64 places, leaving 63 for real colours.
    if (packed == 0 || std::find(palette.begin(), palette.end(), packed) != palette.end()) {
        return true;
    }
    if (palette.size() >= static_cast<size_t>(SolverLevel::MaxColors)) {
        return false;
    }
    palette.push_back(packed);
    return true;
}

} // namespace

// The id is the colour's position in the palette. A colour that was never added gives 0, the same
// answer as no ring.
uint8_t SolverLevel::ColorId(uint32_t packed) const {
    if (packed == 0) {
        return 0;
    }
    const auto found = std::find(Palette.begin(), Palette.end(), packed);
    return found == Palette.end() ? 0 : static_cast<uint8_t>(found - Palette.begin());
}

std::optional<SolverLevel> SolverLevel::FromMetadata(const LevelMetadata& level,
                                                     std::string& error) {
    // The product is taken in 64 bits, so huge dimensions cannot overflow and slip under the
    // limit. A zero dimension passes and gives a board without cells.
    if (level.GridXSize < 0 || level.GridYSize < 0 ||
        static_cast<int64_t>(level.GridXSize) * level.GridYSize > MaxCells) {
        error = "a board of " + std::to_string(level.GridXSize) + " x " +
                std::to_string(level.GridYSize) + " cells is larger than the solver takes (" +
                std::to_string(MaxCells) + " cells)";
        return std::nullopt;
    }
    SolverLevel model;
    model.Width = level.GridXSize;
    model.Height = level.GridYSize;
    model.Palette.push_back(0);
    const size_t cells = static_cast<size_t>(model.CellCount());
    model.Blocked.assign(cells, false);
    model.StartRings.assign(cells, 0);
    model.DestinationOf.fill(-1);
    model.Neighbours.assign(cells, {-1, -1, -1, -1});
    const auto index = [&model](int32_t x, int32_t y) {
        return static_cast<int16_t>(model.CellIndex(x, y));
    };
    for (int32_t x = 0; x < model.Width; ++x) {
        for (int32_t y = 0; y < model.Height; ++y) {
            std::array<int16_t, 4>& next =
                model.Neighbours[static_cast<size_t>(model.CellIndex(x, y))];
            // A vertical step changes the index by 1 and a horizontal one by Height. On a board 3
            // wide and 3 high, cell (1, 0) is index 3, with -1 above, 6 to the right, 4 below and
            // 0 to the left.
            next[0] = y > 0 ? index(x, y - 1) : int16_t{-1};
            next[1] = x + 1 < model.Width ? index(x + 1, y) : int16_t{-1};
            next[2] = y + 1 < model.Height ? index(x, y + 1) : int16_t{-1};
            next[3] = x > 0 ? index(x - 1, y) : int16_t{-1};
        }
    }

    bool paletteFull = false;
    for (int32_t x = 0; x < model.Width; ++x) {
        for (int32_t y = 0; y < model.Height; ++y) {
            paletteFull |= !AddColor(model.Palette, level.StartGridData[x][y]);
            paletteFull |= !AddColor(model.Palette, level.EndGridData[x][y]);
        }
    }
    for (const ColorMixingRule& rule : level.MixingRules) {
        paletteFull |= !AddColor(model.Palette, rule.Src1Ring);
        paletteFull |= !AddColor(model.Palette, rule.Src2Ring);
        paletteFull |= !AddColor(model.Palette, rule.MixRing);
    }
    // The build has to stop before the first lookup: a colour left out of the palette would read
    // as 0, turning its start cell into a blocked one.
    if (paletteFull) {
        error = "the level uses more than " + std::to_string(MaxColors - 1) +
                " colours, more than the solver takes";
        return std::nullopt;
    }

    for (int32_t x = 0; x < model.Width; ++x) {
        for (int32_t y = 0; y < model.Height; ++y) {
            const int32_t cell = model.CellIndex(x, y);
            const uint8_t ring = model.ColorId(level.StartGridData[x][y]);
            model.StartRings[cell] = ring;
            model.Blocked[cell] = ring == 0;
            model.RingCount += ring != 0 ? 1 : 0;
        }
    }
    model.LandingMask.assign(cells, 0);
    // On boards above MaskCells the body never runs and the masks stay 0, because shifting a
    // 64-bit value by 64 or more is undefined.
    for (size_t cell = 0; cell < cells && cells <= static_cast<size_t>(MaskCells); ++cell) {
        for (const int16_t next : model.Neighbours[cell]) {
            if (next >= 0 && !model.Blocked[static_cast<size_t>(next)]) {
                model.LandingMask[cell] |= uint64_t{1} << next;
            }
        }
    }
    if (model.RingCount > MaxRings) {
        error = "the level has " + std::to_string(model.RingCount) +
                " rings, more than the solver takes (" + std::to_string(MaxRings) + ")";
        return std::nullopt;
    }

    // One destination per end-layout colour, in the order of first appearance
    // column by column, taking as many rings as that colour has cells.
    for (int32_t x = 0; x < model.Width; ++x) {
        for (int32_t y = 0; y < model.Height; ++y) {
            const uint8_t color = model.ColorId(level.EndGridData[x][y]);
            if (color == 0) {
                continue;
            }
            // End cells coloured A, B, A give destination 0 for A with a count of 2 and
            // destination 1 for B with a count of 1.
            if (model.DestinationOf[color] < 0) {
                if (model.Destinations.size() >= static_cast<size_t>(MaxDestinations)) {
                    error = "the end layout has more than " + std::to_string(MaxDestinations) +
                            " colours, more than the solver takes";
                    return std::nullopt;
                }
                model.DestinationOf[color] = static_cast<int8_t>(model.Destinations.size());
                model.Destinations.push_back({color, 0});
            }
            ++model.Destinations[static_cast<size_t>(model.DestinationOf[color])].RingsCount;
        }
    }

    // The first rule that names the pair, in either order, decides. A rule
    // mixing into 0 still lets the move happen but merges nothing.
    std::array<std::array<bool, MaxColors>, MaxColors> decided{};
    for (const ColorMixingRule& rule : level.MixingRules) {
        const uint8_t a = model.ColorId(rule.Src1Ring);
        const uint8_t b = model.ColorId(rule.Src2Ring);
        // With a rule mixing 1 and 2 into 3 and a later one mixing 2 and 1 into 4, the first marks
        // both orders decided, so the second is skipped and the pair keeps 3.
        if (a == 0 || b == 0 || a == b || decided[a][b]) {
            continue;
        }
        const uint8_t mix = model.ColorId(rule.MixRing);
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
            decided[p][q] = true;
            model.CanMix[p][q] = true;
            model.MixTo[p][q] = mix;
        }
    }
    // MixTo and CanMix are symmetric, so a colour's row says it all.
    for (size_t color = 1; color < MaxColors; ++color) {
        // A colour whose rules all mix into 0 never mixes yet is not sealed, since its moves are
        // still allowed. Ids beyond the palette come out as both.
        model.NeverMixes[color] =
            std::all_of(model.MixTo[color].begin(), model.MixTo[color].end(),
                        [](uint8_t mix) { return mix == NoMix; });
        model.Sealed[color] = std::none_of(model.CanMix[color].begin(),
                                           model.CanMix[color].end(), [](bool can) { return can; });
        for (const uint8_t mix : model.MixTo[color]) {
            if (mix != NoMix && std::find(model.MixResults.begin(), model.MixResults.end(), mix) ==
                                    model.MixResults.end()) {
                model.MixResults.push_back(mix);
            }
        }
    }
    for (size_t color = 1; color < model.Palette.size(); ++color) {
        // The loop ends at the palette's size because unused ids also never mix and have no
        // destination, and would set the flag wrongly.
        model.UnchangingColorUntaken |= model.NeverMixes[color] && model.DestinationOf[color] < 0;
    }
    // The packed key: per playable cell its ring count in unary (a one per
    // ring, then a zero), a bit saying whether an empty cell is live, four
    // bits of flip source and placement for a live cell, then its rings;
    // after the cells, one bit per destination.
    while ((size_t{1} << model.ColorBits) < model.Palette.size()) {
        // Finds the fewest bits, at least one, that hold every id: 5 palette entries, ids 0 to 4,
        // take it from 1 to 3.
        ++model.ColorBits;
    }
    for (size_t cell = 0; cell < cells; ++cell) {
        if (!model.Blocked[cell]) {
            model.PlayableCells.push_back(static_cast<int16_t>(cell));
        }
    }
    const auto playable = static_cast<int32_t>(model.PlayableCells.size());
    // An upper bound, charging every playable cell for both the empty and the filled form. With 10
    // playable cells, 10 rings, 3 colour bits and 2 destinations it is 60 + 40 + 2 = 102 bits, or
    // 2 words.
    const int32_t keyBits = playable * 6 + model.RingCount * (1 + model.ColorBits) +
                            static_cast<int32_t>(model.Destinations.size());
    model.KeyWords = std::max(1, (keyBits + 63) / 64);
    model.EveryMixSealed = std::all_of(model.MixResults.begin(), model.MixResults.end(),
                                       [&model](uint8_t mix) { return model.Sealed[mix]; });
    return model;
}

} // namespace tintrove
