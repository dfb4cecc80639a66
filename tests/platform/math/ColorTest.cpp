// Tests for the two colour forms: the byte/float conversions are exact and
// invertible, and the two lerps clamp t and round the way the game expects.
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// Checks the conversions between byte and float colours and the lerp of each form. The tests allow
// no tolerance of their own, so expected floats are either computed by the same division or chosen
// to be exactly representable. The two forms treat fractions differently: going from floats to
// bytes rounds, while the byte lerp truncates.
TEST(ColorTest, BytesToFloatsDivideBy255AndComeBack) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value <= 255; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        const Rgba32 bytes{byte, byte, byte, byte};
        const ColorRGBA color = bytes.ToColor();
        const float expected = static_cast<float>(value) / 255.0f;
        EXPECT_EQ(color, ColorRGBA(expected, expected, expected, expected)) << value;
        EXPECT_EQ(color.ToRgba32(), bytes) << value;
    }
    // Four different channel values, so that two swapped channels would show.
    EXPECT_EQ(Rgba32(255, 0, 128, 64).ToColor(),
              ColorRGBA(1.0f, 0.0f, 128.0f / 255.0f, 64.0f / 255.0f));
}

TEST(ColorTest, FloatsToBytesClampThenRound) {
    struct Case {
        float Channel;
        uint8_t Expected;
    };
    const Case cases[] = {
        {0.0f, 0},     {1.0f, 255}, {0.5f, 128},
        {-0.2f, 0},    {1.7f, 255}, {0.998f, 254}, // 254.49 rounds down
        {0.999f, 255},                             // 254.75 rounds up
        {0.1f, 26},                                // 25.5 rounds half away from zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorRGBA(c.Channel, 0.0f, 0.0f, 0.0f).ToRgba32().r, c.Expected) << c.Channel;
    }
    // Each channel on its own.
    EXPECT_EQ(ColorRGBA(0.0f, 0.5f, 2.0f, -1.0f).ToRgba32(), Rgba32(0, 128, 255, 0));
    EXPECT_EQ(ColorRGBA::White().ToRgba32(), Rgba32(255, 255, 255, 255));
}

TEST(ColorTest, ByteLerpCutsTheFractionOffPerChannel) {
    struct Case {
        Rgba32 From;
        Rgba32 To;
        float T;
        Rgba32 Expected;
    };
    // Halfway from 0 to 255 is 127.5 and gives 127, where ToRgba32 turns 0.5 into 128. At a
    // quarter, 63.75 gives 63 and 0.75 gives 0. Falling channels are cut down as well: 255 - 127.5
    // also gives 127.
    const Case cases[] = {
        {{0, 255, 10, 200}, {255, 0, 20, 100}, 0.5f, {127, 127, 15, 150}},
        {{0, 0, 10, 0}, {255, 255, 20, 3}, 0.25f, {63, 63, 12, 0}},
        {{0, 255, 10, 200}, {255, 0, 20, 100}, 0.0f, {0, 255, 10, 200}},
        {{0, 255, 10, 200}, {255, 0, 20, 100}, 1.0f, {255, 0, 20, 100}},
        {{0, 255, 10, 200}, {255, 0, 20, 100}, -2.0f, {0, 255, 10, 200}},
        {{0, 255, 10, 200}, {255, 0, 20, 100}, 3.0f, {255, 0, 20, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rgba32::Lerp(c.From, c.To, c.T), c.Expected) << "t = " << c.T;
    }
}

TEST(ColorTest, FloatLerpClampsT) {
    const ColorRGBA from{0.0f, 1.0f, 0.25f, 1.0f};
    const ColorRGBA to{1.0f, 0.0f, 0.75f, 0.0f};
    EXPECT_EQ(ColorRGBA::Lerp(from, to, 0.5f), ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    // A quarter of the way, blue is 0.25 + 0.5 * 0.25 = 0.375 and the falling channels stand at
    // 0.75.
    EXPECT_EQ(ColorRGBA::Lerp(from, to, 0.25f), ColorRGBA(0.25f, 0.75f, 0.375f, 0.75f));
    EXPECT_EQ(ColorRGBA::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(ColorRGBA::Lerp(from, to, 4.0f), to);
}

} // namespace
} // namespace tintrove
