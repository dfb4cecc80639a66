// One destination: the stand beside the board that takes every ring of its
// colour once the player has gathered them into one stack. It shows how many
// rings it takes and how many of them stand gathered on the board, flips a
// handed-over stack onto its base ring by ring and raises its indicator over
// the landed stack; once full it shows a check instead of count and arrow.
#pragma once

#include "platform/base/Object.h"
#include "platform/parts/StateAnimator.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tintrove {

class RefGOManager;
class RingManager;

class DestinationManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    uint32_t DestinationType = 0;
    // Set in the destination's template.
    Ref<SceneNode> BaseGO;
    Ref<TextLabel> RingCountText;
    Ref<SceneNode> TargetIndicatorGO;
    int32_t RingsCount = 0;
    Ref<StateAnimator> DestinationAnimator;
    // Shown in place of the count once the stand is full (template).
    Ref<SceneNode> FullMarkGO;
    // The most rings of this colour standing gathered in one cell, as last told.
    int32_t GatheredCount = 0;
    // Absent until a stack is collected; index 0 is the top of the landed stack.
    std::optional<std::vector<Ref<RingManager>>> CollectedRings;

    // Forgets (and destroys) any rings of an earlier level, then takes the hub
    // and the colour.
    void Init(Ref<RefGOManager> rgom, uint32_t destType);
    void SetRingCount(int32_t count);
    int32_t GetRingsCount() const { return RingsCount; }
    // The count shows "gathered/needed"; a full stand keeps its check.
    void ShowGathered(int32_t gathered);
    // Every ring it takes has landed on it.
    bool IsFull() const;
    // `rings` run bottom to top, as they stood in the cell.
    void CollectRings(std::vector<Ref<RingManager>> rings);
    bool IsCollectedRings() const { return CollectedRings.has_value() && !CollectedRings->empty(); }
    // The collected list itself (the end-of-level sequence empties it in
    // place), or null while nothing has been collected.
    std::vector<Ref<RingManager>>* GetCollectedRings() {
        return CollectedRings ? &*CollectedRings : nullptr;
    }
    const std::vector<Ref<RingManager>>* GetCollectedRings() const {
        return CollectedRings ? &*CollectedRings : nullptr;
    }
    void StartMoveAway();
    void HideTargetIndicator();
    // Undo of a collection: the destination holds `rings` again (absent: none
    // collected yet) and its indicator stands where it stood then. The rings it
    // lets go are the board's to put back.
    void RestoreCollectedRings(std::optional<std::vector<Ref<RingManager>>> rings,
                               Vec3 indicatorLocalPos, Quat indicatorLocalRot);

    Routine AdjustTargetIndicatorAfterDelay(float delay);

protected:
    void OnCreated() override;

private:
    // The count or the check, and the arrow only while rings are still to come.
    void ShowFullness();
};

} // namespace tintrove
