// The number rule shared by level texts, colour names and ring names.
#include "core/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tintrove {
namespace {

// Runs each text through both the signed and the unsigned 32-bit parser and compares the results
// with one row of a table, then checks the narrower byte parser at its limits. A text must be a
// number as a whole, apart from white space around it; otherwise the result is empty and no
// leading part is returned.
TEST(DecimalTextTest, AcceptsSignsDigitsAndSurroundingWhiteSpaceOnly) {
    struct Case {
        std::string Text;
        // Both columns are 64 bits wide so that one type can hold -2147483648 as well as
        // 4294967295.
        std::optional<int64_t> Int32; // nullopt: does not read
        std::optional<int64_t> UInt32;
    };
    // Size is judged by value and not by digit count, so many leading zeros before a 7 still read
    // as 7. The last text needs its explicit length of 2, as a plain literal would end at the zero
    // byte and read as "1".
    const Case cases[] = {
        {"0", 0, 0},
        {"42", 42, 42},
        {"+42", 42, 42},
        {"-42", -42, std::nullopt},
        {"-0", 0, 0},
        {"0000000000000000000007", 7, 7},
        {"\t\n\v\f\r 5 \r\n", 5, 5},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648},
        {"-2147483648", -2147483648LL, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"4294967295", std::nullopt, 4294967295},
        {"4294967296", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" ", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"- 5", std::nullopt, std::nullopt},
        {"5 5", std::nullopt, std::nullopt},
        {"1\n2", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"red", std::nullopt, std::nullopt},
        {std::string("1\0", 2), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        const std::optional<int32_t> asInt = DecimalText::ParseInt32(c.Text);
        const std::optional<uint32_t> asUInt = DecimalText::ParseUInt32(c.Text);
        // Widens a parsed value to the table's type and keeps an empty result empty, so a failed
        // parse cannot pass for 0.
        EXPECT_EQ(asInt ? std::optional<int64_t>(*asInt) : std::nullopt, c.Int32);
        EXPECT_EQ(asUInt ? std::optional<int64_t>(*asUInt) : std::nullopt, c.UInt32);
    }
}

TEST(DecimalTextTest, ByteRange) {
    EXPECT_EQ(DecimalText::ParseByte("255"), uint8_t{255});
    // Out of range means no value: 256 must not wrap to 0, nor -1 to 255.
    EXPECT_EQ(DecimalText::ParseByte("256"), std::nullopt);
    EXPECT_EQ(DecimalText::ParseByte("-1"), std::nullopt);
}

} // namespace
} // namespace tintrove
