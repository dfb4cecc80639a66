// One colour-mixing rule of a level, in packed colours: a ring of `Src1Ring`
// meeting a ring of `Src2Ring` may turn into `MixRing`.
#pragma once

#include "core/Types.h"
#include "platform/math/Color.h"

#include <cstdint>

namespace tintrove {

struct ColorMixingRule {
    uint32_t Src1Ring = Types::UnknownRing;
    uint32_t Src2Ring = Types::UnknownRing;
    uint32_t MixRing = Types::UnknownRing;

    constexpr ColorMixingRule(uint32_t src1Ring, uint32_t src2Ring, uint32_t mixRing)
        : Src1Ring(src1Ring), Src2Ring(src2Ring), MixRing(mixRing) {}
    constexpr ColorMixingRule(Rgba32 src1Ring, Rgba32 src2Ring, Rgba32 mixRing)
        : Src1Ring(Types::ConvertColor32ToUInt(src1Ring)),
          Src2Ring(Types::ConvertColor32ToUInt(src2Ring)),
          MixRing(Types::ConvertColor32ToUInt(mixRing)) {}

    friend constexpr bool operator==(const ColorMixingRule&, const ColorMixingRule&) = default;
};

} // namespace tintrove
