// Share codes: a level and, optionally, the moves played on it, as one short
// text a player can paste or put in a link. A code read back is a level text
// that goes through the level text reader like any other, so a code can never
// hold a level that a level file could not; a checksum refuses a code that
// was mistyped or changed.
#pragma once

#include "core/FlipDirection.h"
#include "core/LevelMetadata.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

// What a player did on the board: a swipe from a cell, or the HUD's undo or reset.
struct SharedMove {
    enum class Kind : uint8_t { Swipe, Undo, Reset };
    Kind What = Kind::Swipe;
    int32_t X = 0;
    int32_t Y = 0;
    FlipDirection Direction = FlipDirection::Up; // Up is towards row Y - 1

    static SharedMove Swipe(int32_t x, int32_t y, FlipDirection direction) {
        return {Kind::Swipe, x, y, direction};
    }
    static SharedMove Undo() { return {Kind::Undo}; }
    static SharedMove Reset() { return {Kind::Reset}; }

    friend bool operator==(const SharedMove&, const SharedMove&) = default;
};

struct SharedLevel {
    // The level as the level text writer gives it, and as the reader read it.
    std::string LevelText;
    LevelMetadata Metadata;
    std::vector<SharedMove> Moves;
};

struct ShareCodeReading {
    std::optional<SharedLevel> Level;
    // Why the code was refused, as a phrase ("its check does not match: ..."); empty when read.
    std::string Error;
};

namespace LevelShareCode {

// The layout written today; a code of another version is refused by name.
inline constexpr uint8_t Version = 1;
// Far beyond the largest board the game takes; a longer text is not decoded at all.
inline constexpr size_t MaxLength = 16384;

// "X,Y:U|R|D|L", "undo" or "reset": the words `tintrove replay` takes.
std::string MoveText(const SharedMove& move);
// The move a word names, or nullopt when it names none of them.
std::optional<SharedMove> ParseMove(std::string_view word);

// Why a move cannot be played on a board of this size ("move 2 (5,0:R) leads
// off the 5 x 5 board"), or empty when every move starts and lands on it.
std::string CheckMoves(int32_t gridXSize, int32_t gridYSize, const std::vector<SharedMove>& moves);

// The code of `level` with `moves`. Throws std::invalid_argument when
// CheckMoves finds a fault or the level has a negative size.
std::string Make(const LevelMetadata& level, const std::vector<SharedMove>& moves);

// How a message names a code: "code " and its start, since a code can be long.
std::string NameInMessages(std::string_view code);

// Reads a code back; surrounding white space is ignored.
ShareCodeReading Read(std::string_view code);

} // namespace LevelShareCode

} // namespace tintrove
