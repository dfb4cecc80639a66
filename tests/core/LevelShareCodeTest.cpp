// Share codes: levels and moves read back exactly as made, and every kind of
// damaged or tampered code refused with the reason it names.
#include "core/LevelShareCode.h"

#include "core/CodeBytes.h"
#include "core/LevelText.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Packed colours hold red in the highest byte and alpha in the lowest: 4278190335 is 0xFF0000FF,
// opaque red, and 65535 is 0x0000FFFF, opaque blue.
constexpr uint32_t Red = 4278190335u;
constexpr uint32_t Blue = 65535u;

LevelMetadata Parsed(const std::string& text) {
    return ParseLevelText(text).GetMetadata();
}

// Red and blue on the first row mix into magenta.
LevelMetadata ExampleLevel() {
    return Parsed("2 2 4278190335 65535 0 0 4278255615 4278255615 0 0 1 1 4278190335 65535 "
                  "4278255615");
}

// Over sixteen colours (the start row's sixteen and the end row's others)
// need five bits a cell; the rules name "no colour" and a colour that no cell
// shows. Sixteen columns are the most a board takes.
LevelMetadata ManyColoursLevel() {
    // Sixteen start cells and sixteen end cells make 32 zeros; they only give the grids their
    // size, and the colours are filled in below. The closing -5 is the best count, and no rule
    // count follows it.
    std::string empty = "16 1 ";
    for (int cell = 0; cell < 32; ++cell) {
        empty += "0 ";
    }
    LevelMetadata level = Parsed(empty + "-5");
    for (uint32_t x = 0; x < 16; ++x) {
        // Adding x keeps all sixteen start colours distinct although the top digit repeats after
        // eight: x = 0 gives 0x10000000 and x = 8 gives 0x10000008. Every third end cell stays
        // empty, which leaves ten more colours, so the cells alone show 26.
        level.StartGridData[x][0] = 0x10000000u * (x % 8 + 1) + x;
        level.EndGridData[x][0] = x % 3 == 0 ? 0 : 0x000000ffu + (x << 8);
    }
    level.MixingRules = {{0, Red, 0x12345678u},
                         {level.StartGridData[3][0], level.EndGridData[4][0], Red}};
    return level;
}

// Gives the writer's own form of a level, with the rule count present even when the parsed text
// had none. That form, not the text a level was first parsed from, is what a read code's LevelText
// is compared with.
std::string Write(const LevelMetadata& m) {
    return WriteLevelText(m.GridXSize, m.GridYSize, m.StartGridData, m.EndGridData,
                          m.BestMovesCount, m.MixingRules);
}

TEST(LevelShareCodeTest, LevelsAndMovesReadBackAsMade) {
    struct Case {
        const char* Name;
        LevelMetadata Level;
        std::vector<SharedMove> Moves;
    };
    // A swipe has to stay on its board, or Make would throw: on the 2 x 2 board the one from (1,
    // 1) goes up to (1, 0). The board without cells can take an undo but no swipe.
    const Case cases[] = {
        {"a level with a rule and no moves", ExampleLevel(), {}},
        {"swipes, undo and reset",
         ExampleLevel(),
         {SharedMove::Swipe(0, 0, FlipDirection::Right), SharedMove::Undo(),
          SharedMove::Swipe(1, 1, FlipDirection::Up), SharedMove::Reset(),
          SharedMove::Swipe(1, 0, FlipDirection::Left),
          SharedMove::Swipe(0, 0, FlipDirection::Down)}},
        {"a board without cells", Parsed("0 3 7"), {SharedMove::Undo()}},
        {"a single empty cell", Parsed("1 1 0 0 0"), {}},
        {"many colours, a negative best count, rules beyond the cells",
         ManyColoursLevel(),
         {SharedMove::Swipe(15, 0, FlipDirection::Left)}},
    };
    for (const Case& c : cases) {
        const std::string code = LevelShareCode::Make(c.Level, c.Moves);
        const ShareCodeReading read = LevelShareCode::Read(code);
        ASSERT_EQ(read.Error, "") << c.Name;
        ASSERT_TRUE(read.Level.has_value()) << c.Name;
        EXPECT_EQ(read.Level->Metadata, c.Level) << c.Name;
        EXPECT_EQ(read.Level->LevelText, Write(c.Level)) << c.Name;
        EXPECT_EQ(read.Level->Moves, c.Moves) << c.Name;
        // Pasted with the line break and spaces a message adds.
        EXPECT_TRUE(LevelShareCode::Read("  " + code + "\r\n").Level.has_value()) << c.Name;
    }
}

TEST(LevelShareCodeTest, MakingRefusesMovesOffTheBoard) {
    const LevelMetadata level = ExampleLevel();
    struct Case {
        SharedMove Move;
        std::string Error;
    };
    const Case cases[] = {
        {SharedMove::Swipe(2, 0, FlipDirection::Left),
         "move 1 (2,0:L) starts outside the 2 x 2 board"},
        {SharedMove::Swipe(0, 1, FlipDirection::Down), "move 1 (0,1:D) leads off the 2 x 2 board"},
        {SharedMove::Swipe(0, 0, FlipDirection::Unknown), "move 1 (0,0:?) has no direction"},
    };
    for (const Case& c : cases) {
        // The same sentence is expected twice, once returned by CheckMoves and once as the what()
        // of the exception Make throws. Moves are counted from 1 in it.
        EXPECT_EQ(LevelShareCode::CheckMoves(2, 2, {c.Move}), c.Error);
        try {
            LevelShareCode::Make(level, {c.Move});
            ADD_FAILURE() << c.Error;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

TEST(LevelShareCodeTest, MoveWordsAreTheReplaysOwn) {
    const std::pair<const char*, SharedMove> words[] = {
        {"3,4:R", SharedMove::Swipe(3, 4, FlipDirection::Right)},
        {"0,12:U", SharedMove::Swipe(0, 12, FlipDirection::Up)},
        {"1,0:D", SharedMove::Swipe(1, 0, FlipDirection::Down)},
        {"2,2:L", SharedMove::Swipe(2, 2, FlipDirection::Left)},
        {"undo", SharedMove::Undo()},
        {"reset", SharedMove::Reset()},
    };
    for (const auto& [word, move] : words) {
        EXPECT_EQ(LevelShareCode::ParseMove(word), move) << word;
        EXPECT_EQ(LevelShareCode::MoveText(move), word);
    }
    for (const char* bad : {"3,4:X", "3:4,R", "-1,0:U", "1,0:", "a,b:U", "1,0:UU", "wait:1",
                            "close-rules", "1234567890,0:U"}) {
        EXPECT_EQ(LevelShareCode::ParseMove(bad), std::nullopt) << bad;
    }
}

// The parts of a code's body, to write codes with a correct length and
// checksum around any content, as someone who knows the layout could.
struct RawBody {
    uint64_t Width = 2;
    uint64_t Height = 1;
    // Cells and rules name these colours by position counted from 1, which leaves 0 for no colour.
    std::vector<uint32_t> Colours = {Red};
    uint64_t Best = 2; // zigzag: 1
    // The start layout comes first and then the end layout, width times height cells each: here
    // two and two.
    std::vector<uint32_t> Cells = {1, 1, 1, 1};
    std::vector<uint64_t> Rules; // the rule count is this size / 3
    // A swipe is stored as 2 + 4 * cell + direction, where cell is y * Width + x; numbers below 2
    // are left for the moves without a cell.
    std::vector<uint64_t> Moves;
    std::vector<uint8_t> Trailing;
};

std::vector<uint8_t> CodeBytesOf(const RawBody& raw, uint64_t version = LevelShareCode::Version) {
    CodeByteWriter body;
    body.Varint(raw.Width);
    body.Varint(raw.Height);
    body.Varint(raw.Colours.size());
    for (const uint32_t colour : raw.Colours) {
        body.Word32(colour);
    }
    body.Varint(raw.Best);
    // One cell takes as many bits as the largest index needs: 1 for one colour, 2 for two, 5 for
    // 26. An empty table has bit width 0, hence the minimum of 1.
    const int bits = std::max(1, static_cast<int>(std::bit_width(raw.Colours.size())));
    for (const uint32_t cell : raw.Cells) {
        body.Bits(cell, bits);
    }
    body.Flush();
    body.Varint(raw.Rules.size() / 3);
    for (const uint64_t index : raw.Rules) {
        body.Varint(index);
    }
    body.Varint(raw.Moves.size());
    for (const uint64_t move : raw.Moves) {
        body.Varint(move);
    }
    body.Append(raw.Trailing);
    // The body needs its own writer because its length stands before it and is known only once it
    // is complete.
    CodeByteWriter code;
    code.Varint(version);
    code.Varint(body.GetBytes().size());
    code.Append(body.GetBytes());
    // The checksum is computed before Word32 appends it, so it covers version, length and body but
    // not itself.
    code.Word32(CodeBytes::Crc32(code.GetBytes().data(), code.GetBytes().size()));
    return code.GetBytes();
}

std::string CodeOf(const RawBody& raw, uint64_t version = LevelShareCode::Version) {
    return CodeBytes::ToBase64Url(CodeBytesOf(raw, version));
}

TEST(LevelShareCodeTest, DamagedAndTamperedCodesAreRefusedWithTheirReason) {
    const std::string good =
        LevelShareCode::Make(ExampleLevel(), {SharedMove::Swipe(0, 0, FlipDirection::Right)});
    ASSERT_TRUE(LevelShareCode::Read(good).Level.has_value());
    // With the defaults accepted, each refusal of a RawBody below comes from the fields that were
    // changed.
    ASSERT_TRUE(LevelShareCode::Read(CodeOf({})).Level.has_value()) << "the raw writer is sound";

    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    std::vector<uint8_t> badCheck = CodeBytesOf({});
    badCheck.back() ^= 1;
    // A board without rows is the one size the reader bounds on every build.
    RawBody beyondLimits;
    beyondLimits.Width = uint64_t{1} << 21;
    beyondLimits.Height = 0;
    beyondLimits.Cells = {};
    // The expected reason is taken from the parser's own refusal of the same size, so rewording it
    // there does not break this test.
    const LevelParseResult limitsRefusal = ParseLevelText("2097152 0 1 0");
    ASSERT_FALSE(limitsRefusal.IsOk());
    RawBody huge;
    huge.Width = uint64_t{1} << 31;
    RawBody large;
    // Two layouts of a million cells at one bit each would take 250000 bytes, while the body
    // carries one byte of cells.
    large.Width = 1000;
    large.Height = 1000;
    RawBody twoColours;
    twoColours.Colours = {Red, Blue};
    twoColours.Cells = {1, 3, 2, 2};
    RawBody badRule;
    badRule.Rules = {1, 1, 5};
    RawBody outside;
    // Cell 5 on a board two wide is x = 1, y = 2, below the single row; direction 0 is up.
    outside.Moves = {2 + 4 * 5 + 0};
    RawBody offBoard;
    // Stored as 5: cell 0 with direction 3, a swipe left from the first column.
    offBoard.Moves = {2 + 4 * 0 + 3};
    RawBody trailing;
    trailing.Trailing = {7, 7};
    CodeByteWriter onlyWidth;
    onlyWidth.Varint(2);
    CodeByteWriter endsEarly;
    // Length and checksum are correct for a body that holds only the width, so the refusal has to
    // come from reading the body.
    endsEarly.Varint(1);
    endsEarly.Varint(onlyWidth.GetBytes().size());
    endsEarly.Append(onlyWidth.GetBytes());
    endsEarly.Word32(CodeBytes::Crc32(endsEarly.GetBytes().data(), endsEarly.GetBytes().size()));

    struct Case {
        const char* Name;
        std::string Code;
        std::string Error;
    };
    // Cutting 8 base64 characters takes away 6 bytes, which is why 18 of 24 are left, and four
    // added characters are the 3 bytes past the end.
    const Case cases[] = {
        {"empty", " \n", "it is empty"},
        {"too long", std::string(LevelShareCode::MaxLength + 1, 'A'),
         "it is longer than any share code (16384 characters)"},
        {"a character outside the alphabet", good.substr(0, 5) + "%" + good.substr(6),
         "character 6 ('%') is not one a share code uses"},
        {"too short to hold a check", "AAAA", "it is too short to be a share code"},
        {"truncated", good.substr(0, good.size() - 8),
         "it is cut short: it holds 18 of its 24 bytes"},
        {"more after its end", good + "AAAA", "it runs on 3 bytes past its end"},
        {"a changed character", changed,
         "its check does not match: a character was mistyped or changed"},
        {"a bad checksum", CodeBytes::ToBase64Url(badCheck),
         "its check does not match: a character was mistyped or changed"},
        {"wrong version", CodeOf({}, 2), "it is of version 2, and this game reads version 1"},
        {"a level beyond the limits", CodeOf(beyondLimits),
         "its level is malformed: " + limitsRefusal.GetError().What + " (token 0)"},
        {"a size no level text can say", CodeOf(huge),
         "its board of 2147483648 x 1 cells is larger than any level text can say"},
        {"a board larger than the code", CodeOf(large),
         "its board of 1000 x 1000 cells needs more than the code holds"},
        {"a cell naming a colour not in the table", CodeOf(twoColours),
         "cell (1, 0) of its start layout names colour 3 of a table of 2"},
        {"a rule naming a colour not in the table", CodeOf(badRule),
         "rule 1 names colour 5 of a table of 1"},
        {"level data that ends early", CodeBytes::ToBase64Url(endsEarly.GetBytes()),
         "its level data ends early"},
        {"a move from outside the board", CodeOf(outside),
         "move 1 (1,2:U) starts outside the 2 x 1 board"},
        {"a move off the board", CodeOf(offBoard), "move 1 (0,0:L) leads off the 2 x 1 board"},
        {"bytes after the moves", CodeOf(trailing), "it holds 2 bytes after its moves"},
    };
    for (const Case& c : cases) {
        const ShareCodeReading read = LevelShareCode::Read(c.Code);
        EXPECT_EQ(read.Error, c.Error) << c.Name;
        EXPECT_FALSE(read.Level.has_value()) << c.Name;
    }
}

} // namespace
} // namespace tintrove
