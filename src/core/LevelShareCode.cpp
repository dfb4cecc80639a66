// The share code's layout, version 1, all in bytes before the base64url text:
//   version, varint length of the body, body, CRC-32 of everything before it;
//   body: varint width and height; a colour table (varint count, then each
//   colour as a big-endian word); the best count as a zigzag varint; every
//   start cell then every end cell, row by row, as a table index (0 for none)
//   in just enough bits for the table; the rules as a varint count and three
//   varint indices each; the moves as a varint count and a varint each
//   (0 undo, 1 reset, 2 + 4 x cell + direction for a swipe from cell y x W + x).
#include "core/LevelShareCode.h"

#include "core/CodeBytes.h"
#include "core/LevelText.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace tintrove {

namespace {

// Undo and reset take the two lowest values, so a swipe minus FirstSwipeValue splits evenly into
// cell and direction. Make writes these numbers and ReadMoves reads them, so changing one changes
// the meaning of codes already made.
constexpr uint64_t UndoValue = 0;
constexpr uint64_t ResetValue = 1;
constexpr uint64_t FirstSwipeValue = 2;
constexpr size_t CrcBytes = 4;

// All three tables are indexed by the numeric value of a FlipDirection, so their entries must keep
// the enum's order: entry 0 is U with step (0, -1), entry 1 is R with step (1, 0).
constexpr char DirectionLetter[] = {'U', 'R', 'D', 'L'};
constexpr int32_t DirectionDx[] = {0, 1, 0, -1};
constexpr int32_t DirectionDy[] = {-1, 0, 1, 0};

// An enum variable can hold a number that names none of its values, so this must be asked before a
// direction indexes the tables above.
bool IsBoardDirection(FlipDirection direction) {
    const auto value = static_cast<int32_t>(direction);
    return value >= 0 && value < 4;
}

// Indices 0 ... colours, at least one bit, so that every cell costs the code
// something and no size can ask for more cells than the code pays for.
int IndexBits(size_t colours) {
    // With 3 colours the indices 0 to 3 fit in 2 bits; a fourth colour makes index 4 possible and
    // takes 3 bits. The patterns 5 to 7 then name nothing, which is why ReadLevel checks each
    // index it reads.
    return std::max(1, static_cast<int>(std::bit_width(colours)));
}

// Small magnitudes of either sign in few bytes: 0, -1, 1, -2 ... become 0, 1, 2, 3 ...
uint64_t ZigZag(int32_t value) {
    // The work is done on unsigned bits, where shifting and negating wrap instead of overflowing.
    // For -2 the shift gives 0xFFFFFFFC and the sign mask is all ones, so the result is 3.
    const auto bits = static_cast<uint32_t>(value);
    return (bits << 1) ^ (0u - (bits >> 31));
}

std::optional<int32_t> UnZigZag(uint64_t value) {
    // ZigZag never yields more than 32 bits, but a varint read from a code may, so a larger value
    // is refused rather than cut down to some other number.
    if (value > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    const auto bits = static_cast<uint32_t>(value);
    // The lowest bit holds the sign: 3 becomes 1 with a mask of all ones, which gives -2 back.
    return static_cast<int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
}

// The colours of a level in order of first appearance: start cells, end
// cells, then rules. Index 0 stands for "no colour", so it is not listed.
class ColourTable {
public:
    uint32_t IndexOf(uint32_t colour) {
        if (colour == 0) {
            return 0;
        }
        // try_emplace leaves an existing entry alone, so a repeated colour gets its first index
        // back. The new index is computed before the colour is appended: the first colour gets 1
        // and sits at position 0.
        const auto [at, added] =
            Index.try_emplace(colour, static_cast<uint32_t>(Colours.size()) + 1);
        if (added) {
            Colours.push_back(colour);
        }
        return at->second;
    }
    const std::vector<uint32_t>& GetColours() const { return Colours; }

private:
    // The colour of index i is at position i - 1. IndexOf adds to both members together, and the
    // two must stay in step.
    std::vector<uint32_t> Colours;
    std::unordered_map<uint32_t, uint32_t> Index;
};

std::string CountOfBytes(uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

void AppendToken(std::string& text, uint64_t value) {
    // The space after each number is what keeps it apart from the next, as ParseLevelText cuts
    // tokens at spaces.
    text += std::to_string(value);
    text += ' ';
}

// Reads the body into a level text token by token; the level text reader
// then judges the level as it judges a file.
class BodyReader {
public:
    BodyReader(const uint8_t* data, size_t size) : Reader(data, size) {}

    // Must run, and succeed, before ReadMoves: the moves start where the rules end, and the
    // reader's position carries over from one call to the next. On failure the text may hold part
    // of a level and must not be used.
    bool ReadLevel(std::string& text, std::string& error) {
        const std::optional<uint64_t> width = Reader.Varint();
        const std::optional<uint64_t> height = Reader.Varint();
        const std::optional<uint64_t> colourCount = Reader.Varint();
        if (!width || !height || !colourCount) {
            return EndsEarly(error);
        }
        // Keeping both sides within 31 bits also keeps width times height below 2^62, so the cell
        // count computed further down cannot wrap.
        constexpr uint64_t MaxSide = std::numeric_limits<int32_t>::max();
        if (*width > MaxSide || *height > MaxSide) {
            error = "its board of " + std::to_string(*width) + " x " + std::to_string(*height) +
                    " cells is larger than any level text can say";
            return false;
        }
        // A colour takes 4 bytes, so a count the remaining bytes cannot hold is refused before
        // anything is reserved for it. This check is also why the loop can dereference Word32
        // without testing it.
        if (*colourCount > Reader.BytesLeft() / 4) {
            return EndsEarly(error);
        }
        Colours.reserve(static_cast<size_t>(*colourCount));
        for (uint64_t i = 0; i < *colourCount; ++i) {
            Colours.push_back(*Reader.Word32());
        }
        const std::optional<uint64_t> best = Reader.Varint();
        if (!best) {
            return EndsEarly(error);
        }
        const std::optional<int32_t> bestMoves = UnZigZag(*best);
        if (!bestMoves) {
            error = "its best move count is larger than any level text can say";
            return false;
        }
        // The width of an index is not stored in the code. It follows from the table size, so the
        // table has to be complete here, and Make must derive the width in the same way.
        const int bits = IndexBits(Colours.size());
        const uint64_t cells = *width * *height;
        // Dividing the bits left avoids a product that could overflow. A 5 x 5 board with 3
        // colours needs 2 x 25 x 2 = 100 bits: 13 bytes give 104 / 2 / 2 = 26 and pass, 12 bytes
        // give 24 and are refused.
        if (cells > Reader.BitsLeft() / 2 / static_cast<uint64_t>(bits)) {
            error = "its board of " + std::to_string(*width) + " x " + std::to_string(*height) +
                    " cells needs more than the code holds";
            return false;
        }
        AppendToken(text, *width);
        AppendToken(text, *height);
        for (const char* layout : {"start", "end"}) {
            for (uint64_t cell = 0; cell < cells; ++cell) {
                // The size check above has already made sure that the bits for both layouts are
                // there, so the result is dereferenced untested.
                const uint32_t index = *Reader.Bits(bits);
                if (index > Colours.size()) {
                    // The division by the width is sound, since a board of width 0 has no cells
                    // and never enters this loop.
                    error = "cell (" + std::to_string(cell % *width) + ", " +
                            std::to_string(cell / *width) + ") of its " + layout +
                            " layout names colour " + std::to_string(index) + " of a table of " +
                            std::to_string(Colours.size());
                    return false;
                }
                AppendToken(text, ColourAt(index));
            }
        }
        // The best count may be negative, so it cannot go through AppendToken, which takes an
        // unsigned value.
        text += std::to_string(*bestMoves);
        text += ' ';
        return ReadRules(text, error);
    }

    // gridXSize must be the width Make numbered the cells with, because a move stores only its
    // cell number. Whether a move fits the board is mostly left to CheckMoves.
    bool ReadMoves(std::vector<SharedMove>& moves, int32_t gridXSize, std::string& error) {
        const std::optional<uint64_t> count = Reader.Varint();
        // Each move takes at least one byte, so the bytes left bound the count before memory is
        // reserved.
        if (!count || *count > Reader.BytesLeft()) {
            return EndsEarly(error);
        }
        moves.reserve(static_cast<size_t>(*count));
        for (uint64_t i = 0; i < *count; ++i) {
            const std::optional<uint64_t> value = Reader.Varint();
            if (!value) {
                return EndsEarly(error);
            }
            if (*value == UndoValue) {
                moves.push_back(SharedMove::Undo());
            } else if (*value == ResetValue) {
                moves.push_back(SharedMove::Reset());
            } else {
                // On a board 5 wide, the value 31 gives swipe 29: cell 29 / 4 = 7 and direction 29
                // % 4 = 1, so the move starts at x = 2, y = 1 and goes right.
                const uint64_t swipe = *value - FirstSwipeValue;
                const uint64_t cell = swipe / 4;
                // A board without columns would make the divisions below divide by zero. With 1 in
                // its place they are defined, and CheckMoves then refuses the swipe, as no cell
                // lies on such a board.
                const uint64_t width = gridXSize > 0 ? static_cast<uint64_t>(gridXSize) : 1;
                // The column is always below the width, but the row can be huge and must fit an
                // int32_t before it is narrowed. A wrong row that fits is left for CheckMoves to
                // refuse.
                if (cell / width > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    error = "move " + std::to_string(i + 1) + " starts outside the board";
                    return false;
                }
                moves.push_back(SharedMove::Swipe(static_cast<int32_t>(cell % width),
                                                  static_cast<int32_t>(cell / width),
                                                  static_cast<FlipDirection>(swipe % 4)));
            }
        }
        // The moves are the last part of the body, so they must use it up exactly.
        if (Reader.BytesLeft() > 0) {
            error = "it holds " + CountOfBytes(Reader.BytesLeft()) + " after its moves";
            return false;
        }
        return true;
    }

private:
    bool ReadRules(std::string& text, std::string& error) {
        const std::optional<uint64_t> count = Reader.Varint();
        // A rule is three varints of at least one byte each. Bounding the count by a third of the
        // bytes left also keeps 3 * count from overflowing.
        if (!count || *count > Reader.BytesLeft() / 3) {
            return EndsEarly(error);
        }
        // From here the space goes before each number, so the finished text has no trailing space,
        // just as WriteLevelText leaves it.
        text += std::to_string(*count);
        for (uint64_t i = 0; i < 3 * *count; ++i) {
            const std::optional<uint64_t> index = Reader.Varint();
            if (!index) {
                return EndsEarly(error);
            }
            // Compared at the full 64 bits, before the cast below could turn a large index into a
            // small valid one.
            if (*index > Colours.size()) {
                error = "rule " + std::to_string(i / 3 + 1) + " names colour " +
                        std::to_string(*index) + " of a table of " + std::to_string(Colours.size());
                return false;
            }
            text += ' ';
            text += std::to_string(ColourAt(static_cast<uint32_t>(*index)));
        }
        return true;
    }

    // The reverse of ColourTable::IndexOf. The index must not exceed the table size; both callers
    // check that first.
    uint32_t ColourAt(uint32_t index) const { return index == 0 ? 0 : Colours[index - 1]; }

    static bool EndsEarly(std::string& error) {
        error = "its level data ends early";
        return false;
    }

    CodeByteReader Reader;
    std::vector<uint32_t> Colours;
};

} // namespace

std::string LevelShareCode::MoveText(const SharedMove& move) {
    switch (move.What) {
    case SharedMove::Kind::Undo:
        return "undo";
    case SharedMove::Kind::Reset:
        return "reset";
    case SharedMove::Kind::Swipe:
        break;
    }
    const auto direction = static_cast<int32_t>(move.Direction);
    // A direction outside the four prints as '?', which ParseMove does not accept. CheckMoves
    // relies on this to name a move before it has judged its direction.
    return std::to_string(move.X) + "," + std::to_string(move.Y) + ":" +
           (IsBoardDirection(move.Direction) ? DirectionLetter[direction] : '?');
}

std::optional<SharedMove> LevelShareCode::ParseMove(std::string_view word) {
    if (word == "undo") {
        return SharedMove::Undo();
    }
    if (word == "reset") {
        return SharedMove::Reset();
    }
    const size_t comma = word.find(',');
    const size_t colon = word.find(':');
    // The comma must come before the colon, with exactly one character after the colon: in "4,0:R"
    // the colon is at 3 and the size is 5. This also makes word.back() the direction letter.
    if (comma == std::string_view::npos || colon == std::string_view::npos || colon < comma ||
        colon + 2 != word.size()) {
        return std::nullopt;
    }
    const auto readNumber = [](std::string_view digits) -> std::optional<int32_t> {
        // Nine digits reach at most 999999999, which fits an int32_t, so the sum below cannot
        // overflow. Signs and spaces are refused as non-digits.
        if (digits.empty() || digits.size() > 9) {
            return std::nullopt;
        }
        int32_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const std::optional<int32_t> x = readNumber(word.substr(0, comma));
    const std::optional<int32_t> y = readNumber(word.substr(comma + 1, colon - comma - 1));
    const char* letter =
        std::find(std::begin(DirectionLetter), std::end(DirectionLetter), word.back());
    if (!x || !y || letter == std::end(DirectionLetter)) {
        return std::nullopt;
    }
    // The letter's position in the table is the direction's numeric value. Only capital letters
    // match.
    return SharedMove::Swipe(*x, *y, static_cast<FlipDirection>(letter - DirectionLetter));
}

// Reports the first fault it meets. It judges positions only and does not play the moves, so the
// colours of the cells play no part.
std::string LevelShareCode::CheckMoves(int32_t gridXSize, int32_t gridYSize,
                                       const std::vector<SharedMove>& moves) {
    const std::string board = std::to_string(gridXSize) + " x " + std::to_string(gridYSize);
    const auto onBoard = [&](int64_t x, int64_t y) {
        return x >= 0 && y >= 0 && x < gridXSize && y < gridYSize;
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        const SharedMove& move = moves[i];
        // Undo and reset name no cell, so there is nothing to check for them.
        if (move.What != SharedMove::Kind::Swipe) {
            continue;
        }
        const std::string name = "move " + std::to_string(i + 1) + " (" + MoveText(move) + ")";
        // The direction has to be checked before it indexes the step tables below.
        if (!IsBoardDirection(move.Direction)) {
            return name + " has no direction";
        }
        if (!onBoard(move.X, move.Y)) {
            return name + " starts outside the " + board + " board";
        }
        const auto direction = static_cast<size_t>(move.Direction);
        // The step is added in 64 bits, so a coordinate at the edge of int32_t cannot overflow. On
        // a 5 x 5 board, 4,0:R lands on x = 5 and is refused.
        if (!onBoard(int64_t{move.X} + DirectionDx[direction],
                     int64_t{move.Y} + DirectionDy[direction])) {
            return name + " leads off the " + board + " board";
        }
    }
    return {};
}

std::string LevelShareCode::Make(const LevelMetadata& level, const std::vector<SharedMove>& moves) {
    // Checked before the casts to size_t below, which would turn a negative size into an enormous
    // one.
    if (level.GridXSize < 0 || level.GridYSize < 0) {
        throw std::invalid_argument("level sizes must not be negative");
    }
    if (const std::string fault = CheckMoves(level.GridXSize, level.GridYSize, moves);
        !fault.empty()) {
        throw std::invalid_argument(fault);
    }
    const auto width = static_cast<size_t>(level.GridXSize);
    const auto height = static_cast<size_t>(level.GridYSize);
    // One table serves cells and rules. All indices are collected before the body is written,
    // because the table comes first in it and its final size sets the bits per cell.
    ColourTable table;
    std::vector<uint32_t> cells;
    cells.reserve(2 * width * height);
    for (const LevelGrid* grid : {&level.StartGridData, &level.EndGridData}) {
        for (size_t y = 0; y < height; ++y) {
            for (size_t x = 0; x < width; ++x) {
                // Grids are indexed column first, while the loops go row by row. Both grids must
                // cover the full board size.
                cells.push_back(table.IndexOf((*grid)[x][y]));
            }
        }
    }
    std::vector<uint32_t> rules;
    for (const ColorMixingRule& rule : level.MixingRules) {
        for (const uint32_t colour : {rule.Src1Ring, rule.Src2Ring, rule.MixRing}) {
            rules.push_back(table.IndexOf(colour));
        }
    }

    CodeByteWriter body;
    body.Varint(width);
    body.Varint(height);
    body.Varint(table.GetColours().size());
    for (const uint32_t colour : table.GetColours()) {
        body.Word32(colour);
    }
    body.Varint(ZigZag(level.BestMovesCount));
    const int bits = IndexBits(table.GetColours().size());
    for (const uint32_t index : cells) {
        body.Bits(index, bits);
    }
    // The cells are packed as bits and may end inside a byte, so they are closed off before the
    // varints that follow.
    body.Flush();
    body.Varint(level.MixingRules.size());
    for (const uint32_t index : rules) {
        body.Varint(index);
    }
    body.Varint(moves.size());
    for (const SharedMove& move : moves) {
        switch (move.What) {
        case SharedMove::Kind::Undo:
            body.Varint(UndoValue);
            break;
        case SharedMove::Kind::Reset:
            body.Varint(ResetValue);
            break;
        case SharedMove::Kind::Swipe:
            // CheckMoves has already ruled out negative coordinates and odd directions, so these
            // casts keep their values. ReadMoves undoes this sum, so the two must change together.
            body.Varint(
                FirstSwipeValue +
                4 * (static_cast<uint64_t>(move.Y) * width + static_cast<uint64_t>(move.X)) +
                static_cast<uint64_t>(move.Direction));
            break;
        }
    }

    CodeByteWriter code;
    code.Varint(Version);
    code.Varint(body.GetBytes().size());
    code.Append(body.GetBytes());
    // The check covers the version and the length as well as the body. It is computed over the
    // bytes written so far, so it has to be the last thing added.
    code.Word32(CodeBytes::Crc32(code.GetBytes().data(), code.GetBytes().size()));
    return CodeBytes::ToBase64Url(code.GetBytes());
}

std::string LevelShareCode::NameInMessages(std::string_view code) {
    constexpr size_t Shown = 16;
    // The dots appear only when something was cut: a code of exactly 16 characters is shown whole.
    return "code " + std::string(code.substr(0, Shown)) + (code.size() > Shown ? "..." : "");
}

ShareCodeReading LevelShareCode::Read(std::string_view code) {
    // Level is filled in only at the very end, so each early return leaves it empty with the
    // reason in Error.
    ShareCodeReading reading;
    // Trimming comes before the length check, so white space around a pasted code does not count
    // towards MaxLength.
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t' || code.front() == '\n' ||
                             code.front() == '\r')) {
        code.remove_prefix(1);
    }
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\n' ||
                             code.back() == '\r')) {
        code.remove_suffix(1);
    }
    if (code.empty()) {
        reading.Error = "it is empty";
        return reading;
    }
    if (code.size() > MaxLength) {
        reading.Error =
            "it is longer than any share code (" + std::to_string(MaxLength) + " characters)";
        return reading;
    }
    CodeBytes::Base64Reading bytes = CodeBytes::FromBase64Url(code);
    if (!bytes.Error.empty()) {
        reading.Error = std::move(bytes.Error);
        return reading;
    }
    const std::vector<uint8_t>& data = bytes.Bytes;

    // The length first, so that a code cut short says so rather than failing its check.
    CodeByteReader header(data.data(), data.size());
    const std::optional<uint64_t> version = header.Varint();
    const std::optional<uint64_t> bodySize = header.Varint();
    // The two varints vary in length, so the header's size is known only after both have been
    // read.
    const size_t headerSize = data.size() - header.BytesLeft();
    // This must come before the subtraction below, which would wrap if fewer than CrcBytes were
    // left.
    if (!version || !bodySize || header.BytesLeft() < CrcBytes) {
        reading.Error = "it is too short to be a share code";
        return reading;
    }
    const uint64_t held = header.BytesLeft() - CrcBytes;
    if (held < *bodySize) {
        reading.Error = "it is cut short: it holds " + std::to_string(held) + " of its " +
                        CountOfBytes(*bodySize);
        return reading;
    }
    if (held > *bodySize) {
        reading.Error = "it runs on " + CountOfBytes(held - *bodySize) + " past its end";
        return reading;
    }
    const size_t crcAt = data.size() - CrcBytes;
    CodeByteReader crcReader(data.data() + crcAt, CrcBytes);
    // The four bytes were shown to be present above, so the word is dereferenced untested.
    if (*crcReader.Word32() != CodeBytes::Crc32(data.data(), crcAt)) {
        reading.Error = "its check does not match: a character was mistyped or changed";
        return reading;
    }
    // Judged after the check, so that a mistyped version is reported as a typing error and not as
    // a code of another version.
    if (*version != Version) {
        reading.Error = "it is of version " + std::to_string(*version) +
                        ", and this game reads version " + std::to_string(Version);
        return reading;
    }

    // The reader sees the body alone, without header or check, so its count of bytes left can tell
    // when the moves end the body.
    BodyReader body(data.data() + headerSize, static_cast<size_t>(*bodySize));
    SharedLevel level;
    std::string text;
    if (!body.ReadLevel(text, reading.Error)) {
        return reading;
    }
    LevelParseResult parsed = ParseLevelText(text);
    if (!parsed.IsOk()) {
        reading.Error = "its level is malformed: " + parsed.GetError().What + " (token " +
                        std::to_string(parsed.GetError().TokenPos) + ")";
        return reading;
    }
    // The metadata is stored before the moves are read, since ReadMoves needs the board's width to
    // split cell numbers.
    level.Metadata = std::move(parsed.GetMetadata());
    level.LevelText = std::move(text);
    if (!body.ReadMoves(level.Moves, level.Metadata.GridXSize, reading.Error)) {
        return reading;
    }
    // Make applies the same test, so moves it accepted for a board are accepted here for the same
    // board.
    if (std::string fault =
            CheckMoves(level.Metadata.GridXSize, level.Metadata.GridYSize, level.Moves);
        !fault.empty()) {
        reading.Error = std::move(fault);
        return reading;
    }
    reading.Level = std::move(level);
    return reading;
}

} // namespace tintrove
