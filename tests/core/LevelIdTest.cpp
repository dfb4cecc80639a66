// Level ids: each source's text, the text read back, and the names that must
// never meet under one key.
#include "core/LevelId.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(LevelIdTest, EachSourceHasATextThatReadsBack) {
    struct Case {
        // Optional because Daily returns nothing for a date that does not exist; the other sources
        // convert to a filled value.
        std::optional<LevelId> Id;
        const char* Text;
    };
    // The folder and the ".txt" are dropped from a catalogue name. A space becomes %20 and the
    // percent sign itself %25, which keeps the escaping reversible.
    const std::vector<Case> cases = {
        {LevelId::Catalogue("Level_0003.txt"), "cat.Level_0003"},
        {LevelId::Catalogue("data/Levels/Level_0003.txt"), "cat.Level_0003"},
        {LevelId::Catalogue("my level.txt"), "cat.my%20level"},
        {LevelId::Catalogue("100%.txt"), "cat.100%25"},
        {LevelId::SharedCode("1 1 0 0 42"), "code.c3538d78bc1a979b"},
        {LevelId::Daily(2027, 1, 3), "day.2027-01-03"},
        {LevelId::Daily(2028, 2, 29), "day.2028-02-29"},
        {LevelId::Draft("castle"), "draft.castle"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Id) << c.Text;
        EXPECT_EQ(c.Id->Text(), c.Text);
        EXPECT_EQ(LevelId::FromText(c.Text), c.Id) << c.Text;
        EXPECT_EQ(LevelId::FromText(c.Text)->GetSource(), c.Id->GetSource()) << c.Text;
    }
    EXPECT_EQ(LevelId::Catalogue("Level_0003.txt").GetName(), "Level_0003");
    // The same level text shared twice is one level; another text is another.
    EXPECT_EQ(LevelId::SharedCode("1 1 0 0 42"), LevelId::SharedCode("1 1 0 0 42"));
    EXPECT_NE(LevelId::SharedCode("1 1 0 0 42"), LevelId::SharedCode("1 1 0 0 43"));
}

TEST(LevelIdTest, DatesThatDoNotExistAndTextsNoIdHasAreRefused) {
    // 2100 divides by 100 but not by 400, so it has no 29 February, while 2028 above does. Year 0
    // and day 0 are refused too.
    for (const auto& [y, m, d] : std::vector<std::tuple<int, int, int>>{
             {2027, 2, 29}, {2100, 2, 29}, {2027, 13, 1}, {2027, 4, 31}, {0, 1, 1}, {2027, 1, 0}}) {
        EXPECT_FALSE(LevelId::Daily(y, m, d)) << y << "-" << m << "-" << d;
    }
    // Covers a missing name, a missing or unknown prefix, an escape cut short or without hex
    // digits, and a raw space or line break.
    for (const char* text :
         {"", "cat.", "Level_0003", "cat.a b", "cat.%2", "cat.%zz", "x.abc", "cat.a\nb"}) {
        EXPECT_FALSE(LevelId::FromText(text)) << text;
    }
}

TEST(LevelIdTest, NamesOfDifferentLevelsNeverShareAText) {
    // Every text is a stored key's part: printable, no space, and one per name.
    std::set<std::string> texts;
    // "a b" is written as a%20b, so the name "a%20b" must have its percent sign escaped to a%2520b
    // or the two would collide. The prefix separates a draft named like a date from that day's
    // level.
    const std::vector<LevelId> ids = {
        LevelId::Catalogue("a b.txt"),   LevelId::Catalogue("a%20b.txt"),
        LevelId::Catalogue("a_b.txt"),   LevelId::Draft("a b"),
        LevelId::Draft("2027-01-03"),    *LevelId::Daily(2027, 1, 3),
        LevelId::Catalogue("day.x.txt"), LevelId::Draft("\xc3\xa9t\xc3\xa9"),
    };
    for (const LevelId& id : ids) {
        EXPECT_TRUE(texts.insert(id.Text()).second) << id.Text();
        for (const char c : id.Text()) {
            // Bytes of unescaped UTF-8 fail either way: below the space where char is signed,
            // above 126 where it is unsigned.
            EXPECT_TRUE(c > ' ' && c < 127) << id.Text();
        }
    }
}

} // namespace
} // namespace tintrove
