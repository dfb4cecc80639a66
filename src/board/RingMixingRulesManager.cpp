// The mixing rules: the per-level list when levels bring their own, the
// built-in red, green and blue pairs otherwise, or freeform colour addition.
#include "board/RingMixingRulesManager.h"

#include "core/Constants.h"
#include "core/LevelMetadata.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"

namespace tintrove {

std::vector<ColorMixingRule> RingMixingRulesManager::BuiltInRules() {
    constexpr Rgba32 Red{255, 0, 0, 255};
    constexpr Rgba32 Green{0, 255, 0, 255};
    constexpr Rgba32 Blue{0, 0, 255, 255};
    return {
        ColorMixingRule(Red, Green, Rgba32{255, 255, 0, 255}),
        ColorMixingRule(Red, Blue, Rgba32{255, 0, 255, 255}),
        ColorMixingRule(Green, Blue, Rgba32{0, 255, 255, 255}),
    };
}

void RingMixingRulesManager::OnCreated() {
    Rules = BuiltInRules();
}

// Null means that no level record is there to take rules from, and MixByRules then mixes nothing.
// With per-level rules on, the built-in list does not step in.
const std::vector<ColorMixingRule>* RingMixingRulesManager::CurrentRules() const {
    if constexpr (!Constants::UsePerLevelRules) {
        return &Rules;
    }
    if (!RGOM || !RGOM->LevelsMgr) {
        return nullptr;
    }
    const LevelMetadata* metadata = RGOM->LevelsMgr->GetLevelMetadata();
    return metadata != nullptr ? &metadata->MixingRules : nullptr;
}

bool RingMixingRulesManager::CanMixRings(uint32_t src1, uint32_t src2, uint32_t& mix) const {
    // Tested ahead of the freeform branch, which would otherwise add a colour to itself and report
    // a mix.
    if (src1 == src2) {
        return false;
    }
    if constexpr (Constants::UseFreeformMixing) {
        mix = MixFreeform(src1, src2);
        return true;
    }
    return MixByRules(CurrentRules(), src1, src2, mix);
}

bool RingMixingRulesManager::MixByRules(const std::vector<ColorMixingRule>* rules, uint32_t src1,
                                        uint32_t src2, uint32_t& mix) {
    // Equal colours are tested again because this walk can be called on its own, without
    // CanMixRings.
    if (src1 == src2 || rules == nullptr) {
        return false;
    }
    for (const ColorMixingRule& rule : *rules) {
        if ((rule.Src1Ring == src1 && rule.Src2Ring == src2) ||
            (rule.Src1Ring == src2 && rule.Src2Ring == src1)) {
            mix = rule.MixRing;
            return true;
        }
    }
    return false;
}

uint32_t RingMixingRulesManager::MixFreeform(uint32_t src1, uint32_t src2) {
    const ColorRGBA a = Types::ConvertUIntToColor32(src1).ToColor();
    const ColorRGBA b = Types::ConvertUIntToColor32(src2).ToColor();
    // Red (255, 0, 0, 255) and green (0, 255, 0, 255) add up to 1, 1, 0 with alpha 2, which is
    // clamped on the way back: (255, 255, 0, 255). The sum may equal one of its sources, as red
    // added to that yellow gives yellow again.
    const ColorRGBA sum{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    return Types::ConvertColor32ToUInt(sum.ToRgba32());
}

} // namespace tintrove
