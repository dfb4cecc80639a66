// One row of the mixing-rules popup: the two source colours and the colour
// they mix into.
#pragma once

#include "core/ColorMixingRule.h"
#include "flow/RuleColorUIManager.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RefGOManager;

class RuleUIManager : public Component {
public:
    Ref<RuleColorUIManager> Src1UIMgr;
    Ref<RuleColorUIManager> Src2UIMgr;
    Ref<RuleColorUIManager> DestUIMgr;

    void Init(const RefGOManager* rgom, const ColorMixingRule& rule);
};

} // namespace tintrove
