// The floating-point text conversions the browser toolchain's libc++ lacks
// read and write exactly as this machine's standard library does.
#include "platform/base/StdLibCompat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace tintrove {
namespace {

// Holds compat::FromChars and compat::ToChars against std::from_chars and std::to_chars for float.
// Reading must agree in error code, stopping point and value over a list of valid, partial,
// out-of-range and malformed texts. Writing is freer: the text may differ from the standard's as
// long as the standard reads it back to the same bits and it spends no more significant digits.
TEST(StdLibCompatTest, FromCharsReadsWhatTheStandardReads) {
    const char* texts[] = {
        "0",
        "-0",
        "0.3",
        "1",
        "-2.5e3",
        "1e38",
        "3.4028235e38",
        "1e39",
        "-1e39",
        "1e-40",
        "1e-50",
        ".5",
        "5.",
        "-.5e-1",
        "12abc",
        "1e",
        "1e+",
        "1e+5x",
        "0x1p3",
        "inf",
        "-INF",
        "infinity",
        "infinit",
        "nan",
        "NaN(12ab)",
        "nan(",
        "",
        "-",
        ".",
        "+1",
        " 1",
        "e5",
        "abc",
        "0.30000001192092896",
        "123456789012345678901234567890",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const std::string s(text);
        const char* end = s.data() + s.size();
        // Both outputs start from the same number, so a text that leaves the standard's output
        // alone, such as "abc", must leave this one alone too.
        float want = -7.0f;
        float got = -7.0f;
        const std::from_chars_result a = std::from_chars(s.data(), end, want);
        const std::from_chars_result b = compat::FromChars(s.data(), end, got);
        EXPECT_EQ(b.ec, a.ec);
        // Offsets show how much was consumed: "12abc" stops after 2 characters and "1e+" after 1,
        // because an exponent without digits is not part of the number.
        EXPECT_EQ(b.ptr - s.data(), a.ptr - s.data());
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Bits rather than values, since -0 == 0 would hide a lost sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want));
        }
    }
}

TEST(StdLibCompatTest, ToCharsWritesTheShortestTextThatReadsBack) {
    std::mt19937 random(5);
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.3f,
                                 1.0f,
                                 1e10f,
                                 123456792.0f,
                                 1e-40f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 2000; ++i) {
        // Random bits rather than random values spread the samples over the whole exponent range,
        // tiny subnormals included. NaNs are dropped because their bits need not survive being
        // written and read.
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    for (const float value : values) {
        char ours[64];
        char standard[64];
        const std::to_chars_result written = compat::ToChars(ours, ours + sizeof ours, value);
        ASSERT_EQ(written.ec, std::errc());
        const std::string text(ours, written.ptr);
        SCOPED_TRACE(text);
        float back = 0.0f;
        const std::from_chars_result read =
            std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(read.ptr, text.data() + text.size());
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value));
        // As few significant digits as the standard's shortest form.
        const std::to_chars_result shortest = std::to_chars(standard, standard + sizeof standard,
                                                            value, std::chars_format::scientific);
        const std::string mantissa(standard, std::find(standard, shortest.ptr, 'e'));
        const auto digits = [](const std::string& t) {
            std::string d;
            for (char c : t.substr(0, t.find('e'))) {
                if (c >= '0' && c <= '9') {
                    d += c;
                }
            }
            // Leading zeros only place the point: "0.3" leaves "03" and counts 1. Trailing zeros
            // do count, so 1e10 written out in full would score 11 against 1 and fail.
            const size_t first = d.find_first_not_of('0');
            return first == std::string::npos ? size_t{1} : d.size() - first;
        };
        EXPECT_LE(digits(text), digits(mantissa));
    }
    char tiny[2];
    // No text for 0.125 fits in two characters, so the call has to report the lack of room.
    EXPECT_EQ(compat::ToChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

} // namespace
} // namespace tintrove
