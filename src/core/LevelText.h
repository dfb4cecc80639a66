// The level text: one line of space-separated decimal integers giving the
// board size, the start and end colour of every cell, the best move count and
// the mixing rules. The level catalogue reads shipped levels with
// `ParseLevelText`; authoring tools write them with `WriteLevelText`.
#pragma once

#include "core/ColorMixingRule.h"
#include "core/ColorMixingRuleColor32.h"
#include "core/LevelLimits.h"
#include "core/LevelMetadata.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintrove {

struct LevelParseError {
    enum class Kind {
        Malformed,    // the text does not follow the format
        BeyondLimits, // it does, but asks for more than the game takes (LevelLimits.h)
    };
    Kind Fault = Kind::Malformed;
    // A short phrase such as "GridXSize is not an integer".
    std::string What;
    // 0-based position of the token at fault; for a text that ends too soon,
    // the position of the first token that is missing.
    uint64_t TokenPos = 0;
};

// Either a complete record or the reason there is none; never half a record.
class LevelParseResult {
public:
    static LevelParseResult Success(LevelMetadata metadata) {
        return LevelParseResult(std::move(metadata));
    }
    static LevelParseResult
    Failure(std::string what, uint64_t tokenPos,
            LevelParseError::Kind fault = LevelParseError::Kind::Malformed) {
        return LevelParseResult(LevelParseError{fault, std::move(what), tokenPos});
    }

    bool IsOk() const { return std::holds_alternative<LevelMetadata>(Value); }
    // Only on success (IsOk); throws std::bad_variant_access otherwise.
    const LevelMetadata& GetMetadata() const { return std::get<LevelMetadata>(Value); }
    LevelMetadata& GetMetadata() { return std::get<LevelMetadata>(Value); }
    // Only on failure; throws std::bad_variant_access otherwise.
    const LevelParseError& GetError() const { return std::get<LevelParseError>(Value); }

private:
    explicit LevelParseResult(LevelMetadata metadata) : Value(std::move(metadata)) {}
    explicit LevelParseResult(LevelParseError error) : Value(std::move(error)) {}

    std::variant<LevelMetadata, LevelParseError> Value;
};

// "malformed level text: WHAT (token N)" or "level beyond the game's limits:
// WHAT (token N)": the message every reader of level texts gives.
std::string DescribeLevelParseError(const LevelParseError& error);

// Tokens are cut at spaces only (empty pieces dropped); line breaks and tabs
// stay inside their token. A cell token that is not an unsigned 32-bit number
// reads as an empty cell; any other token that does not parse, a negative size
// or rule count, or a text too short for its grids and announced rules, fails.
// So does a size, rule count or best count beyond LevelLimits, before anything
// is allocated for it.
LevelParseResult ParseLevelText(std::string_view text);

// One line, single spaces, no trailing space. The rule count is always
// written, so a level without rules ends in "0". Throws std::invalid_argument
// for a negative size, a size beyond LevelLimits or grids smaller than
// gridXSize x gridYSize, which no reader could take back.
std::string WriteLevelText(int32_t gridXSize, int32_t gridYSize, const LevelGrid& startData,
                           const LevelGrid& endData, int32_t bestMoveCount,
                           const std::vector<ColorMixingRule>& rules);
std::string WriteLevelText(int32_t gridXSize, int32_t gridYSize, const LevelGrid& startData,
                           const LevelGrid& endData, int32_t bestMoveCount,
                           const std::vector<ColorMixingRuleColor32>& rules);

} // namespace tintrove
