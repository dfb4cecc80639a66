/*
 * Each update reads the analysis's current answer and copies it into the scene, writing to the
 * notice and the label only when what they show would change.
 */
#include "flow/InGameWinnableUIManager.h"

#include "board/RingsGridAnalysisManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

#include <string>

namespace tintrove {

std::string InGameWinnableUIManager::BestRemainingCaption(std::optional<int32_t> bestRemaining) {
    if (!bestRemaining) {
        return "";
    }
    return "best " + std::to_string(*bestRemaining) + " more";
}

void InGameWinnableUIManager::OnUpdate() {
    const RingsGridAnalysisManager* analysis = AnalysisMgr.Get();
    const std::optional<bool> winnable =
        analysis != nullptr ? analysis->GetIsWinnable() : std::nullopt;
    if (SceneNode* notice = LostNotice.Get()) {
        // No verdict counts as not lost, so the notice stays hidden while there is no analysis or
        // no answer from it.
        const bool lost = winnable.has_value() && !*winnable;
        if (notice->IsActiveSelf() != lost) {
            notice->SetActive(lost);
        }
    }
    if (TextLabel* best = BestRemainingText.Get()) {
        const RingsGridAnalysisManager::Analysis* answer =
            analysis != nullptr ? analysis->GetAnalysis() : nullptr;
        // BestRemaining is used only under a Solvable verdict; with any other verdict the caption
        // is empty.
        const bool known = answer != nullptr && answer->Verdict == SolveVerdict::Solvable;
        const std::string text = BestRemainingCaption(
            known ? std::optional<int32_t>(answer->BestRemaining) : std::nullopt);
        if (best->Text != text) {
            best->Text = text;
        }
    }
}

} // namespace tintrove
