// A colour-mixing rule with its three colours unpacked to `Rgba32`, for code
// that works with colour channels (the rules popup, level authoring).
#pragma once

#include "core/ColorMixingRule.h"
#include "core/Types.h"
#include "platform/math/Color.h"

namespace tintrove {

struct ColorMixingRuleColor32 {
    Rgba32 Src1Ring;
    Rgba32 Src2Ring;
    Rgba32 MixRing;

    explicit constexpr ColorMixingRuleColor32(const ColorMixingRule& rule)
        : Src1Ring(Types::ConvertUIntToColor32(rule.Src1Ring)),
          Src2Ring(Types::ConvertUIntToColor32(rule.Src2Ring)),
          MixRing(Types::ConvertUIntToColor32(rule.MixRing)) {}
    constexpr ColorMixingRuleColor32(Rgba32 src1Ring, Rgba32 src2Ring, Rgba32 mixRing)
        : Src1Ring(src1Ring), Src2Ring(src2Ring), MixRing(mixRing) {}

    friend constexpr bool operator==(const ColorMixingRuleColor32&,
                                     const ColorMixingRuleColor32&) = default;
};

} // namespace tintrove
