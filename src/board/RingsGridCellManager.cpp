// A cell's stack keeping, the wrong-move shake and the resolution of a landed
// stack: merge the lowest mixable pair of neighbours, repeat, then send the
// rings that do not match the bottom colour back to the cell they came from.
#include "board/RingsGridCellManager.h"

#include "board/RingMixingRulesManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "rings/RingEfxManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"
#include "settings/UtilsVibrate.h"

#include <algorithm>
#include <array>
#include <string>

namespace tintrove {

namespace {

// Compares the ring objects themselves, not their colours, as a stack may hold several rings of
// one colour.
bool IsListed(const std::vector<Ref<RingManager>>& rings, const RingManager* ringMgr) {
    return std::any_of(rings.begin(), rings.end(),
                       [ringMgr](const Ref<RingManager>& ring) { return ring.Get() == ringMgr; });
}

// Removes the ring's entry; false when it was not listed.
bool Unlist(std::vector<Ref<RingManager>>& rings, const RingManager* ringMgr) {
    const auto found =
        std::find_if(rings.begin(), rings.end(),
                     [ringMgr](const Ref<RingManager>& ring) { return ring.Get() == ringMgr; });
    if (found == rings.end()) {
        return false;
    }
    rings.erase(found);
    return true;
}

std::string CellName(const RingsGridCellManager& cell) {
    return "(" + std::to_string(cell.XIdx) + ", " + std::to_string(cell.YIdx) + ")";
}

// The turn a ring makes flipping from one cell onto another: half a turn about
// the axis across the way it travels.
Vec3 FlipTurn(const RingsGridCellManager& from, const RingsGridCellManager& to) {
    // A flip from column 1 to column 2 turns the ring by -180 about z, and the way back by +180.
    // Columns are compared before rows, and a cell paired with itself gives no turn.
    if (from.XIdx < to.XIdx) {
        return {0.0f, 0.0f, -180.0f};
    }
    if (from.XIdx > to.XIdx) {
        return {0.0f, 0.0f, 180.0f};
    }
    if (from.YIdx < to.YIdx) {
        return {-180.0f, 0.0f, 0.0f};
    }
    if (from.YIdx > to.YIdx) {
        return {180.0f, 0.0f, 0.0f};
    }
    return Vec3::Zero();
}

// A destination stands beyond row 0 and took its rings with half a turn
// towards itself; they come back with the opposite turn.
constexpr Vec3 TurnOutOfDestination{180.0f, 0.0f, 0.0f};

} // namespace

void RingsGridCellManager::OnCreated() {
    OutlineAnimator = GetNode().GetComponentInChildren<StateAnimator>();
    GridImgs.clear();
    for (UIImage* image : GetNode().GetComponentsInChildren<UIImage>()) {
        GridImgs.emplace_back(image);
    }
}

void RingsGridCellManager::Init(RefGOManager* rgom, int32_t xIdx, int32_t yIdx) {
    RGOM = rgom;
    XIdx = xIdx;
    YIdx = yIdx;
    StartLocalPos = GetNode().GetLocalPosition();
}

bool RingsGridCellManager::AreAllRingsIdle() const {
    return !IsResolvingStack && AreRingsAtRest();
}

bool RingsGridCellManager::AreRingsAtRest() const {
    if (State != GridCellState::Idle || IsWaitingForMergedRings()) {
        return false;
    }
    return std::all_of(RingMgrsInCell.begin(), RingMgrsInCell.end(), [](const Ref<RingManager>& r) {
        return !r || r->GetState() == RingState::Idle;
    });
}

// A stack only ever moves between neighbours, so the cell resolving what this
// one gave is one of its four neighbours.
bool RingsGridCellManager::IsWaitingForMergedRings() const {
    const RingsGridManager* board = RGOM ? RGOM->RingsGridMgr.Get() : nullptr;
    if (board == nullptr) {
        return false;
    }
    constexpr std::array<std::array<int32_t, 2>, 4> Offsets = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (const auto& [dx, dy] : Offsets) {
        const RingsGridCellManager* neighbour = board->GetGridCell(XIdx + dx, YIdx + dy);
        if (neighbour != nullptr && neighbour->IsResolvingStack &&
            neighbour->FlipSrcGridCellMgr == this) {
            return true;
        }
    }
    return false;
}

RingsGridCellManager::GridCellState RingsGridCellManager::GetState() const {
    if (State == GridCellState::Idle && IsWaitingForMergedRings()) {
        return GridCellState::WaitingForMergedRings;
    }
    return State;
}

bool RingsGridCellManager::HoldsRing(const RingManager* ringMgr) const {
    return ringMgr != nullptr && IsListed(RingMgrsInCell, ringMgr);
}

void RingsGridCellManager::UpdateRingsPosition() {
    UpdatePositionDistScaled(1.0f);
}

void RingsGridCellManager::UpdatePositionDistScaled(float scale) {
    for (size_t i = 0; i < RingMgrsInCell.size(); ++i) {
        if (RingManager* ring = RingMgrsInCell[i].Get()) {
            // The half places a ring by its middle: with scale 1, the lowest three stand at 0.5,
            // 1.5 and 2.5 ring heights above the cell.
            const float height = (static_cast<float>(i) + 0.5f) * Constants::RingHeight * scale;
            ring->GetNode().SetLocalPosition({0.0f, height, 0.0f});
        }
    }
}

void RingsGridCellManager::UpdateCollisions() {
    for (size_t i = 0; i < RingMgrsInCell.size(); ++i) {
        if (RingManager* ring = RingMgrsInCell[i].Get()) {
            // Collision goes by place in the stack, not by ring, so it has to be set again after
            // each change of order.
            ring->SetCollisionEnabled(i <
                                      static_cast<size_t>(Constants::NumberOfRingsWithCollision));
        }
    }
}

void RingsGridCellManager::AddRingManager(RingManager* ringMgr) {
    if (ringMgr == nullptr || HoldsRing(ringMgr)) {
        return;
    }
    // Has to come before the ring is listed, or the history would record the stack with the new
    // ring already in it.
    WillChange();
    ringMgr->GetNode().SetParent(&GetNode());
    RingMgrsInCell.emplace_back(ringMgr);
    UpdatePositionDistScaled(1.0f);
    UpdateCollisions();
}

// Only resting rings shake, and only shaking rings are set to rest afterwards: a
// ring still flying in or popping out keeps its motion, so a shake never
// freezes a ring in mid-air or at part of its size.
void RingsGridCellManager::SetState(GridCellState newState) {
    // The wait for merged rings is read from the neighbour that resolves, never
    // set: a cell put into it could be left there by a resolution that never ends.
    if (newState == GridCellState::WaitingForMergedRings) {
        newState = GridCellState::Idle;
    }
    if (newState == State) {
        return;
    }
    if (newState == GridCellState::WrongShake) {
        RotationBeforeShake = GetNode().GetRotation();
        for (const Ref<RingManager>& ring : RingMgrsInCell) {
            if (ring && ring->GetState() == RingState::Idle) {
                ring->SetState(RingState::Shaking);
            }
        }
        State = GridCellState::WrongShake;
        StateLapsedTime = 0.0f;
        return;
    }
    if (State == GridCellState::WrongShake) {
        GetNode().SetRotation(RotationBeforeShake);
        // Shaking rings tilted with the cell and come back with it. A ring that
        // landed meanwhile was tilted by the later shakes; it gets the turn its
        // flip gave it back.
        for (const Ref<RingManager>& ring : RingMgrsInCell) {
            if (ring && ring->GetState() == RingState::Idle && ring->IsInitialized) {
                ring->GetNode().SetRotation(Quat::Euler(ring->TargetRotEuler));
            }
        }
        for (const Ref<RingManager>& ring : RingMgrsInCell) {
            if (ring && ring->GetState() == RingState::Shaking) {
                ring->SetState(RingState::Idle);
            }
        }
        // A ring that landed while the cell was tilted is re-placed as soon as
        // the stack rests again.
        WereRingsIdle = false;
    }
    State = newState;
    StateLapsedTime = 0.0f;
}

void RingsGridCellManager::ShakeWrongIndication() {
    SetState(GridCellState::WrongShake);
}

void RingsGridCellManager::StartFadingOutline() {
    if (OutlineAnimator) {
        OutlineAnimator->SetTrigger("StartFade");
    }
}

// Blocking hides the cell's pictures; clearing the flag does not show them again.
void RingsGridCellManager::SetBlocked(bool isBlocked) {
    IsBlocked = isBlocked;
    if (!isBlocked) {
        return;
    }
    for (const Ref<UIImage>& image : GridImgs) {
        if (image) {
            image->GetNode().SetActive(false);
        }
    }
}

void RingsGridCellManager::SetFlipSourceMgr(RingsGridCellManager* fromMgr) {
    // The source is part of the cell's image in the history, so a real change is announced first,
    // while setting the same source again records nothing.
    if (FlipSrcGridCellMgr != fromMgr) {
        WillChange();
    }
    FlipSrcGridCellMgr = fromMgr;
}

// To be called before a change to the stack, a ring's colour, the flip source or the merge
// direction: undo restores a cell from what it held at that moment.
void RingsGridCellManager::WillChange() {
    if (RGOM && RGOM->RingsGridMgr) {
        RGOM->RingsGridMgr->GetMoveHistory().RecordBeforeChange(*this);
    }
}

// An entry turns null when its ring is destroyed. TryCollapse reads ring types without a check of
// its own and relies on this having run first.
void RingsGridCellManager::RemoveDeadRings() {
    std::erase_if(RingMgrsInCell, [](const Ref<RingManager>& ring) { return !ring; });
}

void RingsGridCellManager::OnUpdate() {
    RemoveDeadRings();
    StateLapsedTime += GetScene().GetClock().GetDeltaTime();
    switch (State) {
    case GridCellState::Idle: {
        const bool idle = AreRingsAtRest();
        if (idle && !WereRingsIdle) {
            UpdatePositionDistScaled(1.0f);
            UpdateCollisions();
        }
        WereRingsIdle = idle;
        break;
    }
    case GridCellState::WrongShake: {
        if (StateLapsedTime >= WrongShakeDuration) {
            SetState(GridCellState::Idle);
            break;
        }
        Random& random = GetScene().GetRandom();
        const float a = random.Range(-Constants::WrongShakeAngle, Constants::WrongShakeAngle);
        const float b = random.Range(-Constants::WrongShakeAngle, Constants::WrongShakeAngle);
        GetNode().SetEulerAngles({a, 0.0f, b});
        break;
    }
    case GridCellState::WaitingForMergedRings:
        break;
    }
}

// Moves the listed rings, given bottom first, from the other cell onto this one and starts their
// flights. The caller's list is emptied whether or not anything moves.
void RingsGridCellManager::CollectRingsFromCell(RingsGridCellManager* fromMgr,
                                                std::vector<Ref<RingManager>>& ringsToCollect) {
    if (fromMgr == nullptr || fromMgr == this) {
        GetScene().GetLog().Error("Rings can only be collected from another cell, into cell " +
                                  CellName(*this));
        ringsToCollect.clear();
        return;
    }
    // Only rings that lie on the giving cell come over, each once: a ring is
    // never listed in two stacks, nor twice in one.
    std::vector<Ref<RingManager>> taken;
    taken.reserve(ringsToCollect.size());
    for (const Ref<RingManager>& ring : ringsToCollect) {
        if (ring && fromMgr->HoldsRing(ring.Get()) && !IsListed(taken, ring.Get())) {
            taken.push_back(ring);
        } else {
            GetScene().GetLog().Error("Ring not in the giving cell " + CellName(*fromMgr) +
                                      " left out of the move to " + CellName(*this));
        }
    }
    ringsToCollect.clear();
    if (taken.empty()) {
        return;
    }
    // Both cells are recorded before either stack changes, so undo finds each ring in the place it
    // had.
    WillChange();
    fromMgr->WillChange();

    const Vec3 cellPos = GetNode().GetPosition();
    const Vec3 change = FlipTurn(*fromMgr, *this);
    const size_t c0 = RingMgrsInCell.size();
    const size_t m = taken.size();
    for (size_t n = 0; n < m; ++n) {
        // The top ring goes over first and lands lowest, as in a real flip: A, B, C landing on D
        // gives D, C, B, A. C then stands at 1.5 ring heights and A at 3.5.
        RingManager* ring = taken[m - 1 - n].Get();
        RingMgrsInCell.emplace_back(ring);
        ring->GetNode().SetParent(&GetNode(), true);
        const float height = Constants::RingHeight * (static_cast<float>(c0 + n) + 0.5f);
        ring->StartFlipping(cellPos + Vec3{0.0f, height, 0.0f}, change, RingFlipType::Collecting,
                            0.0f, static_cast<int32_t>(n));
    }
    // The lists are cleared of the moved rings only now; the check at the top, that the two cells
    // differ, keeps this from removing the entries just added.
    for (const Ref<RingManager>& ring : taken) {
        Unlist(fromMgr->RingMgrsInCell, ring.Get());
    }
}

void RingsGridCellManager::OnUserFlipedRingsInto(RingsGridCellManager* fromMgr) {
    WillChange();
    MergedRingsGoesToTop = true;
    const size_t count = RingMgrsInCell.size();
    if (count < 2) {
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        const RingManager* lower = RingMgrsInCell[i].Get();
        const RingManager* upper = RingMgrsInCell[i + 1].Get();
        if (lower == nullptr || upper == nullptr || lower->Type == upper->Type) {
            continue;
        }
        if (i < (count - 1) / 2) {
            MergedRingsGoesToTop = false;
        }
        // The giving cell, as this cell's flip source, now waits for the
        // merged rings for exactly as long as this flag stands.
        if (fromMgr != nullptr) {
            SetFlipSourceMgr(fromMgr);
        }
        IsResolvingStack = true;
        return;
    }
}

// A resting cell whose stack no scan could change is not scanned again each
// frame: the scan would merge nothing and send nothing back, and would only
// end a shake of the flip source, which is done here instead.
void RingsGridCellManager::UpdateCollapse() {
    if (!AreRingsAtRest()) {
        return;
    }
    if (!IsResolvingStack && IsStackAsLastScanned()) {
        if (ScannedTypes.size() >= 2 && FlipSrcGridCellMgr) {
            FlipSrcGridCellMgr->SetState(GridCellState::Idle);
        }
        return;
    }
    StartRoutine(TryCollapse());
}

bool RingsGridCellManager::IsStackAsLastScanned() const {
    if (!ScannedStackKept || ScannedFlipSrc != FlipSrcGridCellMgr) {
        return false;
    }
    size_t i = 0;
    for (const Ref<RingManager>& ring : RingMgrsInCell) {
        if (!ring) {
            continue;
        }
        if (i >= ScannedTypes.size() || ScannedTypes[i] != ring->Type) {
            return false;
        }
        ++i;
    }
    return i == ScannedTypes.size();
}

void RingsGridCellManager::KeepScannedStack() {
    ScannedTypes.clear();
    for (const Ref<RingManager>& ring : RingMgrsInCell) {
        if (ring) {
            ScannedTypes.push_back(ring->Type);
        }
    }
    ScannedFlipSrc = FlipSrcGridCellMgr;
    ScannedStackKept = true;
}

Routine RingsGridCellManager::TryCollapse() {
    RemoveDeadRings();
    if (RingMgrsInCell.size() < 2 || IsMerging) {
        // Fewer than two rings leave nothing to resolve, however the stack got so.
        if (!IsMerging) {
            IsResolvingStack = false;
            KeepScannedStack();
        }
        co_await NextFrame();
        co_return;
    }
    const RingMixingRulesManager* mixer = RGOM ? RGOM->RingMixingRulesMgr.Get() : nullptr;
    bool hasUnmixablePair = false;
    for (size_t i = 0; i + 1 < RingMgrsInCell.size(); ++i) {
        const Ref<RingManager> ringMgr1 = RingMgrsInCell[i];
        const Ref<RingManager> ringMgr2 = RingMgrsInCell[i + 1];
        if (ringMgr1->Type == ringMgr2->Type) {
            continue;
        }
        uint32_t newType = Types::UnknownRing;
        if (mixer == nullptr || !mixer->CanMixRings(ringMgr1->Type, ringMgr2->Type, newType) ||
            newType == Types::UnknownRing) {
            hasUnmixablePair = true;
            continue;
        }

        UtilsVibrate::Vibrate(GetScene(), HapticKind::ImpactHeavy);
        if (RGOM->AudioMgr) {
            AudioManager& audio = *RGOM->AudioMgr;
            audio.PlayMergeAudio(audio.GetPanAt(GetNode().GetPosition().x));
        }
        IsMerging = true;
        // The pair is held in `Merging` even without the effect, so the board
        // stays busy until the merge is settled.
        ringMgr1->SetState(RingState::Merging);
        ringMgr2->SetState(RingState::Merging);
        if (RGOM->RingEfxMgr) {
            RGOM->RingEfxMgr->MergeRings(ringMgr1, ringMgr2, Types::ConvertUIntToColor32(newType));
        }
        co_await WaitSeconds(Constants::RingMergePhase1Duration +
                             Constants::RingMergePhase2Duration +
                             Constants::RingMergePhase3Duration);

        // Only rings still in this stack are put back; nothing else takes rings
        // from a merging cell, but a ring is never listed here again once it left.
        const std::array<Ref<RingManager>, 2> pair = {ringMgr1, ringMgr2};
        std::array<bool, 2> listed = {false, false};
        WillChange();
        for (const Ref<RingManager>& ring : pair) {
            if (ring) {
                ring->ApplyRingType(newType);
            }
        }
        for (size_t k = 0; k < pair.size(); ++k) {
            listed[k] = pair[k] && Unlist(RingMgrsInCell, pair[k].Get());
        }
        for (size_t k = 0; k < pair.size(); ++k) {
            if (listed[k]) {
                const auto at =
                    MergedRingsGoesToTop ? RingMgrsInCell.end() : RingMgrsInCell.begin();
                RingMgrsInCell.insert(at, pair[k]);
            }
        }
        for (size_t k = 0; k < pair.size(); ++k) {
            if (pair[k] && (listed[k] || pair[k]->GetState() == RingState::Merging)) {
                pair[k]->SetState(RingState::Idle);
            }
        }
        UpdatePositionDistScaled(1.0f);
        UpdateCollisions();
        IsMerging = false;
        StartRoutine(TryCollapse());
        co_await NextFrame();
        co_return;
    }

    RingsGridCellManager* source = FlipSrcGridCellMgr.Get();
    if (hasUnmixablePair && source != nullptr) {
        const uint32_t bottomType = RingMgrsInCell.front()->Type;
        std::vector<Ref<RingManager>> strangers;
        for (const Ref<RingManager>& ring : RingMgrsInCell) {
            if (ring->Type != bottomType) {
                strangers.push_back(ring);
            }
        }
        if (!strangers.empty()) {
            source->CollectRingsFromCell(this, strangers);
        }
    }
    // The stack is resolved: the source's wait ends here. A scan also ends a
    // shake of the source, whatever started it.
    IsResolvingStack = false;
    KeepScannedStack();
    if (source != nullptr) {
        source->SetState(GridCellState::Idle);
    }
    co_await NextFrame();
}

CellImage RingsGridCellManager::TakeImage() const {
    CellImage image;
    for (const Ref<RingManager>& ring : RingMgrsInCell) {
        if (ring) {
            image.Rings.push_back({ring, ring->Type});
        }
    }
    image.FlipSrcGridCellMgr = FlipSrcGridCellMgr;
    image.MergedRingsGoesToTop = MergedRingsGoesToTop;
    image.IsResolvingStack = IsResolvingStack;
    return image;
}

// Breaks off a resolution at whatever point it has reached. Stopping the routine also drops the
// steps that would have cleared IsMerging and put the pair to rest, so both are done here.
void RingsGridCellManager::CancelResolution() {
    StopAllRoutines();
    IsMerging = false;
    for (const Ref<RingManager>& ring : RingMgrsInCell) {
        if (ring && ring->GetState() == RingState::Merging) {
            if (RGOM && RGOM->RingEfxMgr) {
                RGOM->RingEfxMgr->StopMergeEffect(*ring);
            }
            ring->SetState(RingState::Idle);
        }
    }
    SetState(GridCellState::Idle);
}

void RingsGridCellManager::RestoreStack(const CellImage& image) {
    RingMgrsInCell.clear();
    FlipSrcGridCellMgr = image.FlipSrcGridCellMgr;
    MergedRingsGoesToTop = image.MergedRingsGoesToTop;
    IsResolvingStack = image.IsResolvingStack;
    const Vec3 cellPos = GetNode().GetPosition();
    int32_t arriving = 0;
    for (const RingImage& ringImage : image.Rings) {
        RingManager* ring = ringImage.Ring.Get();
        if (ring == nullptr) {
            GetScene().GetLog().Error("A ring to put back on cell " + CellName(*this) + " is gone");
            continue;
        }
        ring->ApplyRingType(ringImage.Type);
        // A merge called off half way leaves the material part blended.
        const Rgba32 color = Types::ConvertUIntToColor32(ringImage.Type);
        if (ring->GetCurrentColor() != color) {
            ring->SetCurrentColor(color);
        }
        const Vec3 place{
            0.0f, Constants::RingHeight * (static_cast<float>(RingMgrsInCell.size()) + 0.5f), 0.0f};
        RingMgrsInCell.emplace_back(ring);
        SceneNode& node = ring->GetNode();
        const SceneNode* holder = node.GetParent();
        if (holder == &GetNode()) {
            // Already here: a resting ring steps to its place, a ring still
            // landing here is sent on to it.
            if (ring->GetState() != RingState::Flipping) {
                node.SetLocalPosition(place);
            } else if (Vec3::Distance(ring->TargetPos, cellPos + place) > 1e-4f) {
                ring->StartFlipping(cellPos + place, Vec3::Zero(), RingFlipType::Collecting, 0.0f,
                                    0);
            }
            continue;
        }
        const RingsGridCellManager* fromCell =
            holder != nullptr ? holder->GetComponent<RingsGridCellManager>() : nullptr;
        const Vec3 turn = fromCell != nullptr ? FlipTurn(*fromCell, *this) : TurnOutOfDestination;
        node.SetParent(&GetNode(), true);
        ring->StartFlipping(cellPos + place, turn, RingFlipType::Collecting, 0.0f, arriving++);
    }
    UpdateCollisions();
    WereRingsIdle = false;
}

// True when no ring's type number is greater than that of the ring below it: 5, 5, 3 from the
// bottom passes, 3, 5 does not. An empty cell fails, a single ring passes.
bool RingsGridCellManager::IsValidDescendingCell() const {
    if (RingMgrsInCell.empty()) {
        return false;
    }
    for (size_t i = 0; i + 1 < RingMgrsInCell.size(); ++i) {
        if (!RingMgrsInCell[i] || !RingMgrsInCell[i + 1] ||
            RingMgrsInCell[i]->Type < RingMgrsInCell[i + 1]->Type) {
            return false;
        }
    }
    return true;
}

// The mirror of the check above, with equal neighbours allowed here too, so a stack of one colour
// passes both.
bool RingsGridCellManager::IsValidAccendingCell() const {
    if (RingMgrsInCell.empty()) {
        return false;
    }
    for (size_t i = 0; i + 1 < RingMgrsInCell.size(); ++i) {
        if (!RingMgrsInCell[i] || !RingMgrsInCell[i + 1] ||
            RingMgrsInCell[i]->Type > RingMgrsInCell[i + 1]->Type) {
            return false;
        }
    }
    return true;
}

} // namespace tintrove
