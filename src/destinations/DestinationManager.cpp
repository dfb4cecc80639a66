// A destination takes its colour's stack: the rings flip over onto its base one
// after another, the cell's top ring first, so the stack lands upside down, and
// the indicator rises over it once the last ring is down.
#include "destinations/DestinationManager.h"

#include "core/Constants.h"
#include "hub/RefGOManager.h"
#include "platform/math/Quat.h"
#include "platform/scene/Scene.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tintrove {

void DestinationManager::OnCreated() {
    DestinationAnimator = GetNode().GetComponentInChildren<StateAnimator>();
}

void DestinationManager::Init(Ref<RefGOManager> rgom, uint32_t destType) {
    if (CollectedRings) {
        for (const Ref<RingManager>& ring : *CollectedRings) {
            if (ring) {
                GetScene().Destroy(ring->GetNode());
            }
        }
        CollectedRings.reset();
    }
    RGOM = std::move(rgom);
    DestinationType = destType;
}

void DestinationManager::SetRingCount(int32_t count) {
    RingsCount = count;
    GatheredCount = -1; // forces the text to be written
    ShowGathered(0);
    ShowFullness();
}

void DestinationManager::ShowGathered(int32_t gathered) {
    gathered = std::clamp(gathered, 0, std::max(RingsCount, 0));
    if (gathered == GatheredCount) {
        return; // a steady frame writes nothing
    }
    GatheredCount = gathered;
    if (RingCountText) {
        RingCountText->Text = std::to_string(gathered) + "/" + std::to_string(RingsCount);
    }
}

bool DestinationManager::IsFull() const {
    return RingsCount > 0 && CollectedRings &&
           static_cast<int32_t>(CollectedRings->size()) >= RingsCount;
}

void DestinationManager::ShowFullness() {
    const bool full = IsFull();
    if (RingCountText) {
        RingCountText->GetNode().SetActive(!full);
    }
    if (FullMarkGO) {
        FullMarkGO->SetActive(full);
    }
    if (TargetIndicatorGO && full) {
        TargetIndicatorGO->SetActive(false);
    }
}

void DestinationManager::CollectRings(std::vector<Ref<RingManager>> rings) {
    const std::string colour = std::to_string(DestinationType);
    // A ring destroyed on its way here has nothing left to flip; dropping it
    // keeps the landed stack and its height true.
    std::erase_if(rings, [&](const Ref<RingManager>& ring) {
        if (!ring) {
            GetScene().GetLog().Error("Destroyed ring handed to destination for " + colour);
            return true;
        }
        return false;
    });
    if (rings.empty()) {
        GetScene().GetLog().Error("No rings to collect for " + colour);
        return;
    }
    Vec3 base = GetNode().GetPosition();
    if (BaseGO) {
        base = BaseGO->GetPosition();
    } else {
        GetScene().GetLog().Error("Missing destination base for " + colour);
    }
    // The board hands each destination one stack; should a second one come, it
    // lands on top of the first instead of replacing it, so no ring is lost.
    const size_t landed = CollectedRings ? CollectedRings->size() : 0;
    const size_t n = rings.size();
    const float ringHeight = Constants::RingHeight;
    for (size_t k = 0; k < n; ++k) {
        RingManager& ring = *rings[n - 1 - k];
        ring.GetNode().SetParent(&GetNode(), true);
        const auto height = static_cast<float>(landed + k);
        const Vec3 target(base.x, base.y + ringHeight * 0.5f + ringHeight * height, base.z);
        ring.StartFlipping(target, Vec3(-180.0f, 0.0f, 0.0f), RingFlipType::Collecting, 0.0f,
                           static_cast<int32_t>(k));
    }
    // The cell's bottom ring ends on top, so the list as handed over already
    // runs from the top of the landed stack down.
    if (CollectedRings) {
        CollectedRings->insert(CollectedRings->begin(), rings.begin(), rings.end());
    } else {
        CollectedRings = std::move(rings);
    }
    StartRoutine(AdjustTargetIndicatorAfterDelay(Constants::CollectingFlipDuration +
                                                 Constants::CollectingFlipGapDuration *
                                                     static_cast<float>(n)));
    if (RGOM && RGOM->AudioMgr) {
        AudioManager& audio = *RGOM->AudioMgr;
        audio.PlayCollectedAudio(audio.GetPanAt(GetNode().GetPosition().x));
    }
}

void DestinationManager::StartMoveAway() {
    if (DestinationAnimator) {
        DestinationAnimator->SetTrigger("MoveAway");
    }
}

void DestinationManager::HideTargetIndicator() {
    if (TargetIndicatorGO) {
        TargetIndicatorGO->SetActive(false);
    }
}

void DestinationManager::RestoreCollectedRings(std::optional<std::vector<Ref<RingManager>>> rings,
                                               Vec3 indicatorLocalPos, Quat indicatorLocalRot) {
    StopAllRoutines(); // an indicator still to rise would stand over rings gone
    CollectedRings = std::move(rings);
    if (TargetIndicatorGO) {
        TargetIndicatorGO->SetLocalPosition(indicatorLocalPos);
        TargetIndicatorGO->SetLocalRotation(indicatorLocalRot);
        TargetIndicatorGO->SetActive(!IsFull());
    }
    ShowFullness();
}

Routine DestinationManager::AdjustTargetIndicatorAfterDelay(float delay) {
    co_await WaitSeconds(delay);
    if (!TargetIndicatorGO) {
        co_return;
    }
    // Counted when the wait ends, so the indicator stands over what has landed.
    const size_t landed = CollectedRings ? CollectedRings->size() : 0;
    TargetIndicatorGO->SetLocalRotation(Quat::Euler(Vec3(45.0f, 0.0f, 0.0f)));
    TargetIndicatorGO->SetLocalPosition(
        Vec3(0.0f, 0.1f + Constants::RingHeight * static_cast<float>(landed), 0.0f));
    // Nothing more will land on a full stand: the arrow goes and the check shows.
    ShowFullness();
}

} // namespace tintrove
