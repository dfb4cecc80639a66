// Reading and writing level texts; see LevelText.h for the format.
#include "core/LevelText.h"

#include "core/DecimalText.h"
#include "core/Types.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace tintrove {

namespace {

// Walks the tokens of a text one after another without storing them, so that
// a long text costs no more memory than its own characters.
class TokenCursor {
public:
    // The cursor holds a view and a position, so the characters must outlive it. Copying one is a
    // cheap way to bookmark a place in the text.
    explicit TokenCursor(std::string_view text) : Text(text) {}

    // The next token, or an empty view past the last one.
    std::string_view Next() {
        while (Pos < Text.size() && Text[Pos] == ' ') {
            ++Pos;
        }
        // At the end of the text start equals Pos, so the token is empty, and further calls keep
        // returning empty ones. Two spaces in a row never produce an empty token in the middle.
        const size_t start = Pos;
        while (Pos < Text.size() && Text[Pos] != ' ') {
            ++Pos;
        }
        return Text.substr(start, Pos - start);
    }

    void Skip(uint64_t tokens) {
        // Skipping past the end does no harm, as Next simply stays there.
        for (uint64_t i = 0; i < tokens; ++i) {
            Next();
        }
    }

    uint64_t CountRemaining() const {
        // Counting runs on a copy, so this cursor keeps its place. It walks the whole rest of the
        // text each time.
        TokenCursor copy = *this;
        uint64_t count = 0;
        while (!copy.Next().empty()) {
            ++count;
        }
        return count;
    }

private:
    std::string_view Text;
    size_t Pos = 0;
};

// "before" when not one token of the section is there, "inside" otherwise.
LevelParseResult TextEndsIn(std::string_view section, uint64_t sectionFirst, uint64_t tokenCount) {
    // Positions start at 0, so the token count is also the position of the first missing token. A
    // text of 2 tokens whose start grid begins at 2 ends "before" it; one of 3 tokens ends
    // "inside" it.
    std::string what =
        tokenCount == sectionFirst ? "text ends before the " : "text ends inside the ";
    what += section;
    return LevelParseResult::Failure(std::move(what), tokenCount);
}

// "GridXSize 200 is more than the 16 columns the game takes".
LevelParseResult BeyondLimits(const char* field, int32_t value, const char* unit, uint64_t tokenPos,
                              int32_t limit = LevelLimits::MaxGridSide) {
    // The default limit is the one for board sides; best count and rule count pass their own. The
    // BeyondLimits kind is what makes DescribeLevelParseError choose its other wording.
    return LevelParseResult::Failure(std::string(field) + " " + std::to_string(value) +
                                         " is more than the " + std::to_string(limit) + " " + unit +
                                         " the game takes",
                                     tokenPos, LevelParseError::Kind::BeyondLimits);
}

// Cells come row by row: x varies fastest.
LevelGrid ReadGrid(TokenCursor& cursor, int32_t xSize, int32_t ySize) {
    // The outer vector holds columns, so a cell is grid[x][y]. The sizes must not be negative, as
    // the casts would make them enormous; ParseLevelText checks that first.
    LevelGrid grid(static_cast<size_t>(xSize), std::vector<uint32_t>(static_cast<size_t>(ySize)));
    for (size_t y = 0; y < static_cast<size_t>(ySize); ++y) {
        for (size_t x = 0; x < static_cast<size_t>(xSize); ++x) {
            // A cell that does not parse still uses up its token, so the cells after it keep their
            // places.
            grid[x][y] = DecimalText::ParseUInt32(cursor.Next()).value_or(Types::UnknownRing);
        }
    }
    return grid;
}

void AppendNumber(std::string& out, int64_t value) {
    // The longest int64_t, with its sign, takes 20 characters, so the conversion always fits the
    // buffer and its result needs no error check.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
    out += ' ';
}

void CheckGrid(const LevelGrid& grid, int32_t xSize, int32_t ySize, const char* name) {
    // Once fits is false the loop stops, so a grid with too few columns is never indexed past its
    // end. Larger grids pass, and only the part within the board is written.
    bool fits = grid.size() >= static_cast<size_t>(xSize);
    for (size_t x = 0; fits && x < static_cast<size_t>(xSize); ++x) {
        fits = grid[x].size() >= static_cast<size_t>(ySize);
    }
    if (!fits) {
        throw std::invalid_argument(std::string(name) + " is smaller than the board size");
    }
}

void AppendGrid(std::string& out, const LevelGrid& grid, int32_t xSize, int32_t ySize) {
    // The same order as ReadGrid, x fastest; changing one alone would write boards that read back
    // with their cells in other places.
    for (size_t y = 0; y < static_cast<size_t>(ySize); ++y) {
        for (size_t x = 0; x < static_cast<size_t>(xSize); ++x) {
            AppendNumber(out, grid[x][y]);
        }
    }
}

} // namespace

std::string DescribeLevelParseError(const LevelParseError& error) {
    const char* kind = error.Fault == LevelParseError::Kind::BeyondLimits
                           ? "level beyond the game's limits: "
                           : "malformed level text: ";
    return kind + error.What + " (token " + std::to_string(error.TokenPos) + ")";
}

LevelParseResult ParseLevelText(std::string_view text) {
    TokenCursor cursor(text);
    // Knowing the number of tokens up front lets each section be checked by position before it is
    // read or given memory.
    const uint64_t count = cursor.CountRemaining();

    if (count < 1) {
        return LevelParseResult::Failure("text ends before GridXSize", 0);
    }
    const std::optional<int32_t> xSize = DecimalText::ParseInt32(cursor.Next());
    if (!xSize) {
        return LevelParseResult::Failure("GridXSize is not an integer", 0);
    }
    if (*xSize < 0) {
        return LevelParseResult::Failure("negative GridXSize", 0);
    }
    if (count < 2) {
        return LevelParseResult::Failure("text ends before GridYSize", 1);
    }
    const std::optional<int32_t> ySize = DecimalText::ParseInt32(cursor.Next());
    if (!ySize) {
        return LevelParseResult::Failure("GridYSize is not an integer", 1);
    }
    if (*ySize < 0) {
        return LevelParseResult::Failure("negative GridYSize", 1);
    }
    // The limits are tested only once both sizes are known to be well formed, so a text with an
    // oversized GridXSize and a missing GridYSize is reported as malformed.
    if (*xSize > LevelLimits::MaxGridSide) {
        return BeyondLimits("GridXSize", *xSize, "columns", 0);
    }
    if (*ySize > LevelLimits::MaxGridSide) {
        return BeyondLimits("GridYSize", *ySize, "rows", 1);
    }

    // Both sizes are within the limits, so every position fits in 64 bits, and
    // checking them against the token count first means that no size can make
    // the reader allocate more than the text pays for.
    const uint64_t cells = static_cast<uint64_t>(*xSize) * static_cast<uint64_t>(*ySize);
    // For a 2 x 2 board cells is 4: the start grid takes positions 2 to 5, the end grid 6 to 9,
    // the best count is at 10 and the rule count at 11.
    const uint64_t startFirst = 2;
    const uint64_t endFirst = startFirst + cells;
    const uint64_t bestPos = endFirst + cells;
    if (count < endFirst) {
        return TextEndsIn("start grid", startFirst, count);
    }
    if (count < bestPos) {
        return TextEndsIn("end grid", endFirst, count);
    }
    // Shorter texts were refused above, so equality is the only case left in which the best count
    // is missing.
    if (count == bestPos) {
        return LevelParseResult::Failure("text ends before BestMovesCount", bestPos);
    }
    // Marks the first cell. The grids are read last, after the rest has been validated, so a
    // faulty text never causes them to be allocated.
    const TokenCursor gridsCursor = cursor;
    cursor.Skip(2 * cells);
    const std::optional<int32_t> best = DecimalText::ParseInt32(cursor.Next());
    if (!best) {
        return LevelParseResult::Failure("BestMovesCount is not an integer", bestPos);
    }
    // Only the upper end is limited, so a negative best count is accepted.
    if (*best > LevelLimits::MaxBestMovesCount) {
        return BeyondLimits("BestMovesCount", *best, "moves", bestPos,
                            LevelLimits::MaxBestMovesCount);
    }

    std::vector<ColorMixingRule> rules;
    const uint64_t ruleCountPos = bestPos + 1;
    // The rule count is optional: a text that stops after the best count is a level without rules.
    if (count > ruleCountPos) {
        const std::optional<int32_t> ruleCount = DecimalText::ParseInt32(cursor.Next());
        if (!ruleCount) {
            return LevelParseResult::Failure("rule count is not an integer", ruleCountPos);
        }
        if (*ruleCount < 0) {
            return LevelParseResult::Failure("negative rule count", ruleCountPos);
        }
        if (*ruleCount > LevelLimits::MaxMixingRules) {
            return BeyondLimits("rule count", *ruleCount, "rules", ruleCountPos,
                                LevelLimits::MaxMixingRules);
        }
        const uint64_t rulesFirst = ruleCountPos + 1;
        // With the rule count at position 11 and 2 rules, the rules take positions 12 to 17 and
        // rulesEnd is 18. The count is already within its limit, so this cannot overflow.
        const uint64_t rulesEnd = rulesFirst + 3 * static_cast<uint64_t>(*ruleCount);
        if (count < rulesEnd) {
            return TextEndsIn("rules", rulesFirst, count);
        }
        rules.reserve(static_cast<size_t>(*ruleCount));
        for (uint64_t pos = rulesFirst; pos < rulesEnd; pos += 3) {
            std::array<uint32_t, 3> colors{};
            for (uint64_t i = 0; i < 3; ++i) {
                // Unlike a cell, a rule colour that does not parse fails the whole text, with the
                // position of that very token.
                const std::optional<uint32_t> color = DecimalText::ParseUInt32(cursor.Next());
                if (!color) {
                    return LevelParseResult::Failure("rule colour is not an unsigned integer",
                                                     pos + i);
                }
                colors[i] = *color;
            }
            rules.emplace_back(colors[0], colors[1], colors[2]);
        }
        // Tokens after the last announced rule are ignored.
    }

    LevelMetadata metadata;
    metadata.GridXSize = *xSize;
    metadata.GridYSize = *ySize;
    TokenCursor cellsCursor = gridsCursor;
    // Both calls advance the same cursor, so the start grid has to be read first; the second call
    // goes on where the first stopped.
    metadata.StartGridData = ReadGrid(cellsCursor, *xSize, *ySize);
    metadata.EndGridData = ReadGrid(cellsCursor, *xSize, *ySize);
    metadata.BestMovesCount = *best;
    metadata.MixingRules = std::move(rules);
    return LevelParseResult::Success(std::move(metadata));
}

std::string WriteLevelText(int32_t gridXSize, int32_t gridYSize, const LevelGrid& startData,
                           const LevelGrid& endData, int32_t bestMoveCount,
                           const std::vector<ColorMixingRule>& rules) {
    if (gridXSize < 0 || gridYSize < 0) {
        throw std::invalid_argument("level sizes must not be negative");
    }
    // These are the limits ParseLevelText enforces, so a text written here is not refused for its
    // size.
    if (gridXSize > LevelLimits::MaxGridSide || gridYSize > LevelLimits::MaxGridSide ||
        bestMoveCount > LevelLimits::MaxBestMovesCount ||
        rules.size() > static_cast<size_t>(LevelLimits::MaxMixingRules)) {
        throw std::invalid_argument("level beyond the game's limits");
    }
    // Both grids are checked before any cell is written, since AppendGrid indexes them without
    // checking.
    CheckGrid(startData, gridXSize, gridYSize, "start grid");
    CheckGrid(endData, gridXSize, gridYSize, "end grid");

    std::string out;
    AppendNumber(out, gridXSize);
    AppendNumber(out, gridYSize);
    AppendGrid(out, startData, gridXSize, gridYSize);
    AppendGrid(out, endData, gridXSize, gridYSize);
    AppendNumber(out, bestMoveCount);
    // Widened to a signed 64-bit value, as AppendNumber takes one type for signed counts and
    // unsigned colours alike.
    AppendNumber(out, static_cast<int64_t>(rules.size()));
    for (const ColorMixingRule& rule : rules) {
        AppendNumber(out, rule.Src1Ring);
        AppendNumber(out, rule.Src2Ring);
        AppendNumber(out, rule.MixRing);
    }
    // Every number is followed by a space; the last one is not wanted.
    out.pop_back();
    return out;
}

std::string WriteLevelText(int32_t gridXSize, int32_t gridYSize, const LevelGrid& startData,
                           const LevelGrid& endData, int32_t bestMoveCount,
                           const std::vector<ColorMixingRuleColor32>& rules) {
    // The rules are converted and passed to the other overload, so the checks and the format exist
    // in one place only.
    std::vector<ColorMixingRule> packed;
    packed.reserve(rules.size());
    for (const ColorMixingRuleColor32& rule : rules) {
        packed.emplace_back(rule.Src1Ring, rule.Src2Ring, rule.MixRing);
    }
    return WriteLevelText(gridXSize, gridYSize, startData, endData, bestMoveCount, packed);
}

} // namespace tintrove
