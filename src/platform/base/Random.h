// The uniform random source of the game. Play seeds it from the clock; tests
// and tools seed it so that a run can be repeated. The generator and the
// mappings to ranges are our own, so a seed gives the same numbers on every
// platform and standard library.
#pragma once

#include <array>
#include <cstdint>

namespace tintrove {

class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(uint64_t seed);

    void Seed(uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();
    uint32_t NextUInt32();

private:
    std::array<uint64_t, 2> State = {};
};

} // namespace tintrove
