// Packed colours, their conversions and the base-colour name lookups.
#include "core/Types.h"

#include "core/FlipDirection.h"
#include "core/RingType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tintrove {
namespace {

TEST(TypesTest, PackedAndFourByteFormsAreExactInverses) {
    struct Case {
        uint32_t Packed;
        Rgba32 Color;
    };
    // 0x12345678 has four different bytes, so swapped channels would be noticed; red sits in the
    // highest byte and alpha in the lowest.
    const Case cases[] = {
        {4278190335u, {255, 0, 0, 255}},     {0u, {0, 0, 0, 0}},
        {65535u, {0, 0, 255, 255}},          {0x12345678u, {0x12, 0x34, 0x56, 0x78}},
        {0xFFFFFFFFu, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Packed);
        EXPECT_EQ(Types::ConvertUIntToColor32(c.Packed), c.Color);
        EXPECT_EQ(Types::ConvertColor32ToUInt(c.Color), c.Packed);
    }
    EXPECT_TRUE(Types::IsTransparent(Types::ConvertUIntToColor32(0)));
    // A colour with no red, green or blue but alpha 1 does not count as transparent.
    EXPECT_FALSE(Types::IsTransparent(Rgba32{0, 0, 0, 1}));
}

TEST(TypesTest, NoRingMarkersAreZero) {
    // Both markers share the value 0, so once packed, a blocked place, an unknown one and
    // transparent cannot be told apart.
    EXPECT_EQ(Types::BlockedRing, 0u);
    EXPECT_EQ(Types::UnknownRing, 0u);
    EXPECT_EQ(Types::Transparent, (Rgba32{0, 0, 0, 0}));
}

TEST(TypesTest, BaseColoursByRingType) {
    struct Case {
        RingType Type;
        uint32_t Packed;
    };
    // Values without a base colour, even one outside the enumeration such as 42, give 0 instead of
    // failing.
    const Case cases[] = {
        {RingType::Ring_255_0_0, 4278190335u},
        {RingType::Ring_0_255_0, 16711935u},
        {RingType::Ring_0_0_255, 65535u},
        {RingType::Ring_255_255_0, 4294902015u},
        {RingType::Ring_255_0_255, 4278255615u},
        {RingType::Ring_0_255_255, 16777215u},
        {RingType::Blocked, 0u},
        {RingType::Unknown, 0u},
        {RingType::Count, 0u},
        {static_cast<RingType>(42), 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RingTypeName(c.Type));
        EXPECT_EQ(Types::GetRingColor32UInt(c.Type), c.Packed);
        EXPECT_EQ(Types::GetRingColor32(c.Type), Types::ConvertUIntToColor32(c.Packed));
    }
    EXPECT_EQ(Types::GetRingColor(RingType::Ring_0_255_255), (ColorRGBA{0.0f, 1.0f, 1.0f, 1.0f}));
    // Were two ring types to share a colour, the map from colours to rings would hold fewer than
    // six entries.
    EXPECT_EQ(Types::RingsToColors.size(), 6u);
    EXPECT_EQ(Types::ColorsToRings.size(), 6u);
}

TEST(TypesTest, RingTypeFromColourNeedsAnExactOpaqueMatch) {
    struct Case {
        Rgba32 Color;
        RingType Expected;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, RingType::Ring_255_0_0}, {{0, 255, 255, 255}, RingType::Ring_0_255_255},
        {{255, 0, 0, 200}, RingType::Unknown}, // passes the alpha test, no entry
        {{255, 0, 0, 128}, RingType::Unknown}, // fails the alpha test
        {{0, 0, 0, 0}, RingType::Unknown},          {{1, 2, 3, 255}, RingType::Unknown},
    };
    for (const Case& c : cases) {
        // The casts print the channels as numbers; byte-sized ones would be streamed as
        // characters.
        EXPECT_EQ(Types::GetRingTypeFromColor(c.Color), c.Expected)
            << int(c.Color.r) << "," << int(c.Color.g) << "," << int(c.Color.b) << ","
            << int(c.Color.a);
    }
}

TEST(TypesTest, RingNamesToColours) {
    struct Case {
        std::string Text;
        std::optional<Rgba32> Expected;
    };
    // There are two ways to fail. A name without "Ring_" or without exactly four pieces gives
    // Transparent, while a name of the right shape with a piece that is not a decimal number from
    // 0 to 255 gives nullopt. "Ring__0_0" has four pieces, one of them empty, and so falls in the
    // second group.
    const Case cases[] = {
        {RingTypeName(RingType::Ring_0_255_255), Rgba32{0, 255, 255, 255}},
        {"Ring_255_0", Types::Transparent},    // three pieces
        {"255_0_0_0", Types::Transparent},     // no "Ring_"
        {"XRing_1_2_3", Rgba32{1, 2, 3, 255}}, // "Ring_" anywhere is enough
        {"Ring_1_2_3_4", Types::Transparent},  // five pieces
        {"", Types::Transparent},
        {"Ring_256_0_0", std::nullopt},
        {"Ring_-1_0_0", std::nullopt},
        {"Ring_red_0_0", std::nullopt},
        {"Ring__0_0", std::nullopt},
        {"Ring_0x10_0_0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Types::ConvertRingStrToColor32(c.Text), c.Expected);
    }
}

TEST(TypesTest, EnumerationValuesAndNames) {
    EXPECT_EQ(RingTypeName(RingType::Blocked), "Blocked");
    EXPECT_EQ(RingTypeName(RingType::Ring_255_0_255), "Ring_255_0_255");
    EXPECT_EQ(RingTypeName(RingType::Count), "Count");
    // A value without a name comes out as its number.
    EXPECT_EQ(RingTypeName(static_cast<RingType>(-7)), "-7");
    EXPECT_EQ(static_cast<int32_t>(RingType::Blocked), -2);
    EXPECT_EQ(static_cast<int32_t>(RingType::Count), 6);
    // The share code tests count on 3 for left as well: their raw move 2 + 4 * 0 + 3 reads as
    // (0,0:L).
    EXPECT_EQ(static_cast<int32_t>(FlipDirection::Left), 3);
    EXPECT_EQ(static_cast<int32_t>(FlipDirection::Unknown), 4);
}

} // namespace
} // namespace tintrove
