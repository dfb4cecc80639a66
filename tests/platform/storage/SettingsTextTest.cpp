// The settings text on its own: which lines of a damaged text are kept, which
// are left out and why, and that what is written reads back as it was.
#include "platform/storage/SettingsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

const std::string Header = "tintrove-settings 1\n";

// Matching only a part, case included, ties the tests to the telling words of a message and not to
// its full wording.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SettingsTextTest, ADamagedLineIsLeftOutAloneAndEveryGoodLineKept) {
    struct Case {
        const char* Name;
        std::string Damaged; // the one damaged line, between two good ones
        const char* Reason;  // part of the reason given for it
    };
    // 2147483648 is one more than the largest 32-bit int, and 1e39 is above the largest float,
    // about 3.4e38. In the empty key row two spaces follow `int`, so nothing stands where the key
    // belongs. Each row ends its own line, or the good line after it would run into the damage.
    const std::vector<Case> cases = {
        {"float that does not read", "float music_volume abc\n", "fits a float"},
        {"int holding a float", "int music_volume 0.5\n", "whole number"},
        {"int with trailing text", "int pp_coins_earned 12abc\n", "whole number"},
        {"int out of range", "int pp_coins_earned 2147483648\n", "fits an int"},
        {"float out of range", "float sfx_volume 1e39\n", "fits a float"},
        {"unknown kind", "bool vibrate 1\n", "neither int nor float"},
        {"missing value", "int vibrate\n", "KIND KEY VALUE"},
        {"blank line", "\n", "KIND KEY VALUE"},
        {"empty key", "int  vibrate 1\n", "empty"},
        {"trailing space", "int vibrate 1 \n", "whole number"},
        {"windows line end", "int vibrate 1\r\n", "whole number"},
        {"byte that may not be in a key", std::string("int vib\x01rate 1\n"), "printable"},
        {"repeated key", "int pp_levels_cleared 99\n", "repeats the key \"pp_levels_cleared\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ParsedSettingsText parsed = ParseSettingsText(Header + "int pp_levels_cleared 12\n" +
                                                            c.Damaged + "float zz_last 0.25\n");
        EXPECT_TRUE(parsed.Unusable.empty()) << parsed.Unusable;
        EXPECT_FALSE(parsed.IsClean());
        // These two are asserts because the checks below index DroppedLines[0], which must exist.
        ASSERT_EQ(parsed.DroppedLineCount, 1u);
        ASSERT_EQ(parsed.DroppedLines.size(), 1u);
        EXPECT_TRUE(Contains(parsed.DroppedLines[0], "line 3 ")) << parsed.DroppedLines[0];
        EXPECT_TRUE(Contains(parsed.DroppedLines[0], c.Reason)) << parsed.DroppedLines[0];
        // The repeated key row expects 12 as well: the first value stays and the later 99 is
        // dropped. Finding zz_last shows that reading goes on past the damage.
        const SettingsValues::Map expected = {{"pp_levels_cleared", int32_t{12}},
                                              {"zz_last", 0.25f}};
        EXPECT_EQ(parsed.Entries, expected);
    }
}

TEST(SettingsTextTest, ALastLineWithoutItsLineEndIsLeftOutEvenWhenItReads) {
    // `12` may be what is left of `120`.
    const ParsedSettingsText parsed =
        ParseSettingsText(Header + "int pp_levels_cleared 7\nint pp_coins_earned 12");
    EXPECT_EQ(parsed.Entries, (SettingsValues::Map{{"pp_levels_cleared", int32_t{7}}}));
    ASSERT_EQ(parsed.DroppedLines.size(), 1u);
    EXPECT_TRUE(Contains(parsed.DroppedLines[0], "line 3"));
    EXPECT_TRUE(Contains(parsed.DroppedLines[0], "cut short"));
}

TEST(SettingsTextTest, TextWithoutTheFormatsFirstLineIsUnusableAsAWhole) {
    // The binary row passes its length, 10, because its two closing zero bytes would otherwise end
    // the string early. Three rows hold an int line that reads well under a good first line, so an
    // empty result shows that the first line decides for the whole text.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"newer format", "tintrove-settings 2\nint pp_coins_earned 5\n"},
        {"no first line", "int pp_coins_earned 5\n"},
        {"windows line ends", "tintrove-settings 1\r\nint pp_coins_earned 5\r\n"},
        // `1` may be what is left of `12`.
        {"first line cut short", "tintrove-settings 1"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const ParsedSettingsText parsed = ParseSettingsText(text);
        EXPECT_FALSE(parsed.Unusable.empty());
        EXPECT_TRUE(parsed.Entries.empty());
        EXPECT_FALSE(parsed.IsClean());
    }
}

TEST(SettingsTextTest, ManyDamagedLinesAreCountedButOnlyTheFirstAreNamed) {
    std::string text = Header;
    for (int i = 0; i < 1000; ++i) {
        text += "garbage\n";
    }
    // A good line after all 1000 bad ones shows that no amount of damage makes the reader give up.
    text += "int pp_coins_earned 3\n";
    const ParsedSettingsText parsed = ParseSettingsText(text);
    EXPECT_EQ(parsed.DroppedLineCount, 1000u);
    EXPECT_EQ(parsed.DroppedLines.size(), ParsedSettingsText::MaxReportedLines);
    // 992 is 1000 less the lines named, so this text holds only while MaxReportedLines is 8;
    // change the two together.
    EXPECT_TRUE(Contains(parsed.DroppedLinesText(), "and 992 more damaged lines"))
        << parsed.DroppedLinesText();
    EXPECT_EQ(parsed.Entries.size(), 1u);
}

TEST(SettingsTextTest, TheWholeOrNothingReadTakesOnlyACleanText) {
    // The entry put in beforehand would reveal a failed read that cleared or partly filled the
    // map, such as one that kept `a` before failing on `b`.
    SettingsValues::Map entries = {{"kept", int32_t{1}}};
    std::string why;
    EXPECT_FALSE(ParseSettingsText(Header + "int a 1\nint b x\n", entries, why));
    EXPECT_TRUE(Contains(why, "line 3 \"int b x\"")) << why;
    EXPECT_FALSE(ParseSettingsText("tintrove-settings 2\n", entries, why));
    EXPECT_TRUE(Contains(why, "first line")) << why;
    EXPECT_EQ(entries, (SettingsValues::Map{{"kept", int32_t{1}}}));

    // A successful read replaces the map and does not merge into it: `kept` is gone afterwards.
    EXPECT_TRUE(ParseSettingsText(Header + "int a 1\n", entries, why));
    EXPECT_EQ(entries, (SettingsValues::Map{{"a", int32_t{1}}}));
}

TEST(SettingsTextTest, WrittenTextIsSortedCleanAndReadsBackTheSameValues) {
    // The lowest int is spelled as a subtraction because 2147483648, before its minus sign, does
    // not fit an int. The keys are given out of order, so the sorted output cannot come from the
    // input order.
    const SettingsValues::Map values = {
        {"pp_levels_cleared", int32_t{-2147483647 - 1}},
        {"music_volume", 0.3f},
        {"A", 1e-45f},
        {"z", int32_t{2147483647}},
    };
    const std::string text = SerializeSettingsText(values);
    // `A` comes first because capitals sort before small letters by character code. Floats appear
    // in a short form that still reads back to the same value: 0.3, not 0.300000012.
    EXPECT_EQ(text, Header + "float A 1e-45\nfloat music_volume 0.3\n"
                             "int pp_levels_cleared -2147483648\nint z 2147483647\n");
    const ParsedSettingsText parsed = ParseSettingsText(text);
    EXPECT_TRUE(parsed.IsClean());
    EXPECT_EQ(parsed.Entries, values);
    // With no values the first line is still written, since an empty text would be unusable when
    // read.
    EXPECT_EQ(SerializeSettingsText({}), Header);
}

} // namespace
} // namespace tintrove
