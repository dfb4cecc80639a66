/*
 * Turns one 64-bit seed into two state words and draws all numbers from them. Each draw goes
 * through NextUInt32, which advances the state, so a repeatable run needs the same calls in the
 * same order.
 */
#include "platform/base/Random.h"

#include <chrono>
#include <random>

namespace tintrove {

namespace {

// Advances x itself, so the two calls in Seed yield different words from one seed.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t EntropySeed() {
    std::random_device device;
    const uint64_t hardware = (static_cast<uint64_t>(device()) << 32) | device();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return hardware ^ static_cast<uint64_t>(ticks);
}

} // namespace

Random::Random() {
    Seed(EntropySeed());
}

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    State[0] = SplitMix64(seed);
    State[1] = SplitMix64(seed);
}

// xorshift128+, upper 32 bits.
uint32_t Random::NextUInt32() {
    uint64_t s1 = State[0];
    const uint64_t s0 = State[1];
    State[0] = s0;
    s1 ^= s1 << 23;
    State[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((State[1] + s0) >> 32);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened before subtracting, since the span of the full int32 range doesn't fit in 32 bits.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6; low words under it are redrawn. It is always
        // below span, so the outer test avoids the division in most draws when the span is small.
        const auto threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high word lies in 0 to span - 1. For Range(1, 7), a draw of 0xC0000000 times 6 has high
    // word 4, giving 5.
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    return static_cast<float>(NextUInt32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace tintrove
