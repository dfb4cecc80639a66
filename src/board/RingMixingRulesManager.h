// Answers whether two ring colours mix and into which colour: by the current
// level's own rules, by the built-in rules, or, under the freeform switch, by
// adding the two colours channel by channel.
#pragma once

#include "core/ColorMixingRule.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;

class RingMixingRulesManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // Red + green, red + blue, green + blue; filled when the component is created.
    std::vector<ColorMixingRule> Rules;

    // True when two different colours mix; `mix` then holds the mix colour and is
    // left alone otherwise.
    bool CanMixRings(uint32_t src1, uint32_t src2, uint32_t& mix) const;

    // The rule walk on its own: the first rule naming the two colours, in either
    // order, decides. No list, an empty list or equal colours mix nothing.
    static bool MixByRules(const std::vector<ColorMixingRule>* rules, uint32_t src1, uint32_t src2,
                           uint32_t& mix);
    // Freeform mixing: the channel-wise sum of both colours (alpha too), each
    // channel clamped to full.
    static uint32_t MixFreeform(uint32_t src1, uint32_t src2);
    static std::vector<ColorMixingRule> BuiltInRules();

protected:
    void OnCreated() override;

private:
    const std::vector<ColorMixingRule>* CurrentRules() const;
};

} // namespace tintrove
