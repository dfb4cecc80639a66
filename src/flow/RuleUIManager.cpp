// Hands a rule's two source colours and its mix to the row's three colour parts.
#include "flow/RuleUIManager.h"

namespace tintrove {

void RuleUIManager::Init(const RefGOManager* rgom, const ColorMixingRule& rule) {
    if (RuleColorUIManager* src1 = Src1UIMgr.Get()) {
        src1->Init(rgom, rule.Src1Ring);
    }
    if (RuleColorUIManager* src2 = Src2UIMgr.Get()) {
        src2->Init(rgom, rule.Src2Ring);
    }
    if (RuleColorUIManager* dest = DestUIMgr.Get()) {
        dest->Init(rgom, rule.MixRing);
    }
}

} // namespace tintrove
