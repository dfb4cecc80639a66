// The fixed part of a level as the pure rules model sees it: the board's shape
// and blocked cells, the colours in play as small ids, the mixing table, the
// destinations in the order the game builds them, and the start stacks.
#pragma once

#include "core/LevelMetadata.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tintrove {

class SolverLevel {
public:
    // Id 0 stands for no ring; ids 1 ... MaxColors - 1 for the colours in play.
    static constexpr int MaxColors = 64;
    // A stack can never hold more rings than the level has, so this bounds
    // every stack of the model.
    static constexpr int MaxRings = 48;
    // The largest board the game takes, 16 x 16.
    static constexpr int MaxCells = 256;
    // Boards up to this many cells get the quick proofs and bounds that keep
    // a set of cells in one 64-bit mask (LandingMask); larger ones are still
    // searched, with the plainer bound.
    static constexpr int MaskCells = 64;
    static constexpr int MaxDestinations = 32;
    static constexpr uint8_t NoMix = 0;
    // The longest packed key, for the largest board with the most rings.
    static constexpr int MaxKeyWords = (MaxCells * 6 + MaxRings * 7 + MaxDestinations + 63) / 64;

    struct Destination {
        uint8_t Color = 0;
        int32_t RingsCount = 0;
    };

    int32_t Width = 0;
    int32_t Height = 0;
    // Packed colour of each id; index 0 is 0.
    std::vector<uint32_t> Palette;
    // Indexed x * Height + y, the order in which the outcome check visits cells.
    std::vector<bool> Blocked;
    std::vector<uint8_t> StartRings; // one ring or 0 per cell, same order
    std::vector<Destination> Destinations;
    // By destination colour id: index into Destinations, or -1.
    std::array<int8_t, MaxColors> DestinationOf{};
    // CanMix[a][b]: the rules let a move of bottom a onto bottom b (a != b).
    // MixTo[a][b]: the colour a landed pair turns into, NoMix when it does not.
    std::array<std::array<bool, MaxColors>, MaxColors> CanMix{};
    std::array<std::array<uint8_t, MaxColors>, MaxColors> MixTo{};
    // NeverMixes[c]: no pair with colour c merges, so a ring of c stays c.
    std::array<bool, MaxColors> NeverMixes{};
    // Sealed[c]: no rule pairs c with another colour, so no move puts a stack
    // of bottom c on another colour nor one of another bottom on c.
    std::array<bool, MaxColors> Sealed{};
    // The colours that merges make, each once, and whether all are sealed.
    std::vector<uint8_t> MixResults;
    bool EveryMixSealed = true;
    // Whether a colour in play that never mixes, or one a merge makes that
    // never mixes, has no destination.
    bool UnchangingColorUntaken = false;
    int32_t RingCount = 0;
    // The cell next to each cell in each ModelDirection (up, right, down,
    // left), or -1 off the board: the rules look these up on every move.
    std::vector<std::array<int16_t, 4>> Neighbours;
    // Bit n set when cell n is a playable neighbour: a stack can land there.
    // Filled only on boards of at most MaskCells cells.
    std::vector<uint64_t> LandingMask;
    // The packed state key's layout (BoardModel::PackKey): bits per ring
    // colour, and the 64-bit words that hold the longest key of the level.
    int32_t ColorBits = 1;
    int32_t KeyWords = 1;
    // The cells that are not blocked, in cell order.
    std::vector<int16_t> PlayableCells;

    int32_t CellCount() const { return Width * Height; }
    int32_t CellIndex(int32_t x, int32_t y) const { return x * Height + y; }
    int32_t CellX(int32_t cell) const { return cell / Height; }
    int32_t CellY(int32_t cell) const { return cell % Height; }
    uint32_t PackedColor(uint8_t id) const { return Palette[id]; }
    // The id of a packed colour in play, or 0.
    uint8_t ColorId(uint32_t packed) const;

    // The model of `level`, or nullopt with `error` saying why the solver
    // cannot take it (a board, a ring count or a palette beyond its bounds).
    static std::optional<SolverLevel> FromMetadata(const LevelMetadata& level, std::string& error);
};

} // namespace tintrove
