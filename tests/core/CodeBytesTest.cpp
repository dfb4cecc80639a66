// The share codes' byte level: varints and bit fields read back as written,
// the CRC-32 and base64url of the published test vectors, and the texts that
// base64url reading refuses.
#include "core/CodeBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Checks the writer and reader as a pair, then the checksum and the text encoding against fixed
// expected values. Values must be read in the order and with the bit widths they were written,
// because the stream holds no tags to tell them apart. Failure is reported in two ways: the reader
// returns an empty optional, while base64url reading fills in an error text and leaves the bytes
// empty.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CodeBytesTest, VarintsWordsAndBitsReadBackAsWritten) {
    // The values sit at the edges of the encoding: 127 is the largest that fits one byte of seven
    // payload bits, 128 the first that needs two, and the 64-bit maximum needs ten.
    const std::vector<uint64_t> varints = {
        0, 1, 127, 128, 300, uint64_t{1} << 32, std::numeric_limits<uint64_t>::max()};
    CodeByteWriter writer;
    for (const uint64_t value : varints) {
        writer.Varint(value);
    }
    writer.Word32(0xdeadbeefu);
    writer.Bits(5, 3);
    writer.Bits(0, 1);
    writer.Bits(0x1ffff, 17);
    // The fields above take 3 + 1 + 17 = 21 bits, so Flush fills up the third byte with 3 more.
    // The reader has no such call: its next Varint skips the leftover bits by itself.
    writer.Flush();
    writer.Varint(42);

    CodeByteReader reader(writer.GetBytes().data(), writer.GetBytes().size());
    for (const uint64_t value : varints) {
        EXPECT_EQ(reader.Varint(), value);
    }
    EXPECT_EQ(reader.Word32(), 0xdeadbeefu);
    EXPECT_EQ(reader.Bits(3), 5u);
    EXPECT_EQ(reader.Bits(1), 0u);
    EXPECT_EQ(reader.Bits(17), 0x1ffffu);
    EXPECT_EQ(reader.Varint(), 42u) << "a varint after bits starts at the next whole byte";
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_EQ(reader.Varint(), std::nullopt);
    EXPECT_EQ(reader.Bits(1), std::nullopt);
}

TEST(CodeBytesTest, ReadingPastTheEndOrAnOverlongVarintFails) {
    // Nine bytes of seven bits cover 63 bits, so the tenth may add only one more: 0x01 still fits
    // and 0x02 does not. An eleventh byte is refused whatever it holds.
    const std::vector<std::vector<uint8_t>> cases = {
        {0x80},                                                       // a varint cut off
        {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02}, // beyond 64 bits
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        CodeByteReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.Varint(), std::nullopt) << bytes.size() << " bytes";
    }
    // A 32-bit word needs four bytes, so three must give nothing and not a partly filled word.
    const std::vector<uint8_t> three = {1, 2, 3};
    CodeByteReader reader(three.data(), three.size());
    EXPECT_EQ(reader.Word32(), std::nullopt);
}

TEST(CodeBytesTest, CrcAndBase64MatchThePublishedVectors) {
    const std::vector<uint8_t> check = Bytes("123456789");
    EXPECT_EQ(CodeBytes::Crc32(check.data(), check.size()), 0xcbf43926u);
    EXPECT_EQ(CodeBytes::Crc32(nullptr, 0), 0u);

    struct Case {
        std::vector<uint8_t> Data;
        std::string Text;
    };
    // The cases cover each remainder of a group of three: one byte gives 2 characters, two give 3
    // and three give 4, with no '=' padding.
    const Case cases[] = {
        {{}, ""},
        {Bytes("f"), "Zg"},
        {Bytes("fo"), "Zm8"},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xfb, 0xff}, "-_8"}, // the two characters where the URL alphabet differs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeBytes::ToBase64Url(c.Data), c.Text);
        const CodeBytes::Base64Reading read = CodeBytes::FromBase64Url(c.Text);
        EXPECT_EQ(read.Error, "") << c.Text;
        EXPECT_EQ(read.Bytes, c.Data) << c.Text;
    }
}

TEST(CodeBytesTest, Base64RefusesWhatNoByteStringEncodesTo) {
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Positions in the messages count from 1, so the '+' at index 4 is character 5. A space or a
    // byte outside ASCII is named by its hexadecimal value. Five characters are refused because
    // the fifth carries 6 bits, too few for a byte.
    const Case cases[] = {
        {"Zm9v+g", "character 5 ('+') is not one a share code uses"},
        {"Zm9v/g", "character 5 ('/') is not one a share code uses"},
        {"Zm9vYg==", "character 7 ('=') is not one a share code uses"},
        {"Zm 9", "character 3 (byte 0x20) is not one a share code uses"},
        {"Zm\xc3\xa9", "character 3 (byte 0xc3) is not one a share code uses"},
        {"Zm9vY", "it has a character too many or too few"},
        // "Zg" is "f"; "Zh" carries the same byte with a stray bit after it.
        {"Zh", "its last character is not one a share code ends in"},
    };
    for (const Case& c : cases) {
        const CodeBytes::Base64Reading read = CodeBytes::FromBase64Url(c.Text);
        EXPECT_EQ(read.Error, c.Error) << c.Text;
        // A refusal must not hand back a partial result: in "Zm9v+g" the first four characters
        // alone would already decode to "foo".
        EXPECT_TRUE(read.Bytes.empty()) << c.Text;
    }
}

} // namespace
} // namespace tintrove
