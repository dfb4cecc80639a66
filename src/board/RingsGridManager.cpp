// The board's level start and teardown, its per-frame drive, the moves with their
// history, undo and reset, the outcome check and the first-play guide, and the
// reading of swipes from the pointer.
#include "board/RingsGridManager.h"

#include "board/RingMixingRulesManager.h"
#include "board/RingsGridCellManager.h"
#include "core/Constants.h"
#include "core/LevelMetadata.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameManager.h"
#include "flow/RefGOManager.h"
#include "platform/math/Ray.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/SettingsStore.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace tintrove {

namespace {

std::string CellText(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

float HorizontalDistance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    d.y = 0.0f;
    return d.Length();
}

} // namespace

void RingsGridManager::OnCreated() {
    FindMainCamera();
}

void RingsGridManager::FindMainCamera() {
    if (!MainCamera) {
        MainCamera = Camera::FindMain(GetScene());
    }
}

// Disabling stops the pending undo replays; the ones asked for later must not
// wait for them.
void RingsGridManager::OnDisabled() {
    UndoRequestsServed = UndoRequestsIssued;
}

void RingsGridManager::OnStarted() {
    const std::string key(Constants::PPNUXFinished);
    SettingsStore& settings = GetScene().GetSettings();
    if (settings.HasKey(key)) {
        IsNUXFinished = settings.GetInt(key, 0) != 0;
    }
    UpdateNUX();
}

bool RingsGridManager::IsInGame() const {
    return RGOM && RGOM->GameStateMgr && RGOM->GameStateMgr->GetGameState() == GameState::InGame;
}

RingsGridCellManager* RingsGridManager::GetGridCell(int32_t xIdx, int32_t yIdx) const {
    if (!RingsGridCells || xIdx < 0 || yIdx < 0 ||
        static_cast<size_t>(xIdx) >= RingsGridCells->size()) {
        return nullptr;
    }
    const auto& column = (*RingsGridCells)[static_cast<size_t>(xIdx)];
    if (static_cast<size_t>(yIdx) >= column.size()) {
        return nullptr;
    }
    return column[static_cast<size_t>(yIdx)].Get();
}

RingsGridCellManager* RingsGridManager::GetOccupiedGridCell(int32_t xIdx, int32_t yIdx) const {
    RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    return (cell != nullptr && cell->GetRingCount() > 0) ? cell : nullptr;
}

void RingsGridManager::StartNewGame() {
    ActingCellMgr = nullptr;
    IsPressed = false;
    IsLevelCompleted = false;
    NewRingReqs.clear();
    GridChanges.clear();
    // Undo replays and reset steps still pending belong to the old board; they
    // must never act on the new one.
    StopAllRoutines();
    CancelInvoke("PerfromReset");
    UndoRequestsIssued = 0;
    UndoRequestsServed = 0;

    TearDownBoard();

    const LevelMetadata* metadata =
        (RGOM && RGOM->LevelsMgr) ? RGOM->LevelsMgr->GetLevelMetadata() : nullptr;
    if (metadata != nullptr) {
        LoadGridFromMetadata(*metadata);
    } else {
        GetScene().GetLog().Error("No level loaded: the board stays empty");
    }
    // Sounds are placed in stereo by the column they come from, as the camera
    // shows the columns from left to right.
    if (RGOM && RGOM->AudioMgr && HasBoard()) {
        Vec3 left = GetGridCellWorldPos(0, 0);
        Vec3 right = GetGridCellWorldPos(GridXSize - 1, 0);
        if (MainCamera &&
            MainCamera->WorldToScreenPoint(left).x > MainCamera->WorldToScreenPoint(right).x) {
            std::swap(left, right);
        }
        RGOM->AudioMgr->SetStereoField(left.x, right.x);
    }
    if (RGOM && RGOM->AllDestinationsMgr) {
        RGOM->AllDestinationsMgr->StartNewGame();
    }
}

void RingsGridManager::TearDownBoard() {
    if (!RingsGridCells) {
        return;
    }
    Scene& scene = GetScene();
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            RingsGridCellManager* cell = GetGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                if (ring) {
                    ring->RemoveSoftBodyDeformer();
                    scene.DestroyImmediate(ring->GetNode());
                }
            }
            cell->RingMgrsInCell.clear();
            scene.DestroyImmediate(cell->GetNode());
            (*RingsGridCells)[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
        }
    }
    RingsGridCells.reset();
}

void RingsGridManager::LoadGridFromMetadata(const LevelMetadata& metadata) {
    const bool sizesValid = metadata.GridXSize >= 0 && metadata.GridYSize >= 0;
    bool layoutValid =
        sizesValid && metadata.StartGridData.size() >= static_cast<size_t>(metadata.GridXSize);
    for (int32_t x = 0; layoutValid && x < metadata.GridXSize; ++x) {
        layoutValid = metadata.StartGridData[static_cast<size_t>(x)].size() >=
                      static_cast<size_t>(metadata.GridYSize);
    }
    if (!layoutValid) {
        GetScene().GetLog().Error("Level start layout does not fit its board size " +
                                  std::to_string(metadata.GridXSize) + " x " +
                                  std::to_string(metadata.GridYSize));
        return;
    }

    GridXSize = metadata.GridXSize;
    GridYSize = metadata.GridYSize;
    ConstructGridCells();
    if (!RingsGridCells) {
        return;
    }
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            const uint32_t v =
                metadata.StartGridData[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (v != Types::UnknownRing) {
                AddRingAt(x, y, v);
            }
        }
    }
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            RingsGridCellManager* cell = GetGridCell(x, y);
            if (cell != nullptr && cell->GetRingCount() == 0) {
                cell->SetBlocked(true);
            }
        }
    }
}

void RingsGridManager::ConstructGridCells() {
    Scene& scene = GetScene();
    if (!RGOM || !RGOM->RingsGridCellTemplate) {
        scene.GetLog().Error("Missing cell template: the board stays empty");
        return;
    }
    GridCells cells(static_cast<size_t>(GridXSize),
                    std::vector<Ref<RingsGridCellManager>>(static_cast<size_t>(GridYSize)));
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            SceneNode& node = scene.Instantiate(RGOM->RingsGridCellTemplate, &GetNode());
            node.SetLocalPosition(
                {Constants::GridCellSize *
                     (static_cast<float>(x) - static_cast<float>(GridXSize - 1) / 2.0f),
                 0.0f,
                 Constants::GridCellSize *
                     (static_cast<float>(GridYSize - 1) / 2.0f - static_cast<float>(y))});
            auto* cell = node.GetComponent<RingsGridCellManager>();
            if (cell == nullptr) {
                scene.GetLog().Error("Cell template has no RingsGridCellManager: the board "
                                     "stays empty");
                scene.DestroyImmediate(node);
                for (auto& column : cells) {
                    for (Ref<RingsGridCellManager>& built : column) {
                        if (built) {
                            scene.DestroyImmediate(built->GetNode());
                        }
                    }
                }
                return;
            }
            cell->Init(RGOM.Get(), x, y);
            cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
        }
    }
    RingsGridCells = std::move(cells);
}

void RingsGridManager::AddRingAt(int32_t xIdx, int32_t yIdx, uint32_t ringType) {
    if (ringType == Types::UnknownRing) {
        return;
    }
    RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    if (cell == nullptr) {
        GetScene().GetLog().Error("No cell to add a ring to at " + CellText(xIdx, yIdx));
        return;
    }
    if (!RGOM || !RGOM->CustomizationMgr) {
        return;
    }
    SceneNode* ringNode = RGOM->CustomizationMgr->SpawnRing(ringType);
    if (ringNode == nullptr) {
        return;
    }
    auto* ring = ringNode->GetComponent<RingManager>();
    if (ring == nullptr) {
        GetScene().GetLog().Error("Spawned ring has no RingManager: " + std::to_string(ringType));
        GetScene().DestroyImmediate(*ringNode);
        return;
    }
    const auto n = static_cast<float>(cell->GetRingCount());
    ringNode->SetParent(&cell->GetNode(), false);
    ringNode->SetLocalPosition(
        {0.0f, Constants::RingHeight * 0.5f + Constants::RingHeight * n, 0.0f});
    cell->RingMgrsInCell.emplace_back(ring);
}

Vec3 RingsGridManager::GetGridCellWorldPos(int32_t xIdx, int32_t yIdx) const {
    const RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    if (cell == nullptr) {
        GetScene().GetLog().Error("No cell on the board at " + CellText(xIdx, yIdx));
        return GetNode().GetPosition();
    }
    return cell->GetNode().GetPosition();
}

float RingsGridManager::GetMaxGridHeight() const {
    float maxHeight = std::numeric_limits<float>::lowest();
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            if (const RingsGridCellManager* cell = GetGridCell(x, y)) {
                maxHeight = std::max(maxHeight, Constants::RingHeight *
                                                    static_cast<float>(cell->GetRingCount()));
            }
        }
    }
    return maxHeight;
}

void RingsGridManager::OnUpdate() {
    if (!IsInGame() || !RingsGridCells || IsLevelCompleted) {
        return;
    }
    ProcessInput();
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            if (RingsGridCellManager* cell = GetGridCell(x, y)) {
                cell->UpdateCollapse();
            }
        }
    }
    ServeNewRingRequests();

    if (!IsBoardIdle()) {
        if (TimeSinceIdleStart >= 0.0f) {
            TimeSinceIdleStart = -1.0f;
        }
        return;
    }
    if (TimeSinceIdleStart < 0.0f) {
        TimeSinceIdleStart = static_cast<float>(GetScene().GetClock().GetTime());
    }
    CheckGameState();
}

bool RingsGridManager::IsBoardIdle() const {
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            const RingsGridCellManager* cell = GetGridCell(x, y);
            if (cell != nullptr && !cell->AreAllRingsIdle()) {
                return false;
            }
        }
    }
    return true;
}

void RingsGridManager::ServeNewRingRequests() {
    const auto now = static_cast<float>(GetScene().GetClock().GetTime());
    for (size_t i = 0; i < NewRingReqs.size();) {
        const NewRingRequest request = NewRingReqs[i];
        if (now - request.StartTime <= Constants::NewRingSpawnDelay) {
            ++i;
            continue;
        }
        RingsGridCellManager* cell = GetGridCell(request.XIdx, request.YIdx);
        if (cell != nullptr && cell->GetRingCount() == 0) {
            AddRingAt(request.XIdx, request.YIdx, request.NewRingType);
            if (cell->GetRingCount() == 1) {
                cell->RingMgrsInCell.front()->SetState(RingState::Spawning);
            }
        }
        NewRingReqs.erase(NewRingReqs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool RingsGridManager::OnSwipeUp(RingsGridCellManager* actingCell, bool isActionDone) {
    return OnSwipe(actingCell, isActionDone, 0, -1, FlipDirection::Up);
}

bool RingsGridManager::OnSwipeDown(RingsGridCellManager* actingCell, bool isActionDone) {
    return OnSwipe(actingCell, isActionDone, 0, 1, FlipDirection::Down);
}

bool RingsGridManager::OnSwipeLeft(RingsGridCellManager* actingCell, bool isActionDone) {
    return OnSwipe(actingCell, isActionDone, -1, 0, FlipDirection::Left);
}

bool RingsGridManager::OnSwipeRight(RingsGridCellManager* actingCell, bool isActionDone) {
    return OnSwipe(actingCell, isActionDone, 1, 0, FlipDirection::Right);
}

bool RingsGridManager::OnSwipe(RingsGridCellManager* actingCell, bool isActionDone, int32_t dx,
                               int32_t dy, FlipDirection direction) {
    if (actingCell == nullptr) {
        return false;
    }
    const int32_t x = actingCell->XIdx;
    const int32_t y = actingCell->YIdx;
    if (GetGridCell(x, y) != actingCell) {
        GetScene().GetLog().Error("Swipe from a cell that is not on the board: " + CellText(x, y));
        return false;
    }
    const int32_t toX = x + dx;
    const int32_t toY = y + dy;
    if (!CheckMoveValidity(x, y, toX, toY)) {
        if (isActionDone) {
            PerformInValidMoveGesture(x, y, toX, toY, direction);
        }
        return false;
    }
    std::vector<GridChange> entry;
    MoveRings(x, y, toX, toY, entry);
    GridChanges.push_back(std::move(entry));
    OnMoveOccurred();
    return true;
}

bool RingsGridManager::CheckMoveValidity(int32_t fromX, int32_t fromY, int32_t toX,
                                         int32_t toY) const {
    const RingsGridCellManager* from = GetGridCell(fromX, fromY);
    if (from == nullptr) {
        return false;
    }
    const RingsGridCellManager* to = GetGridCell(toX, toY);
    if (to == nullptr || from->GetRingCount() == 0 || to->GetIsBlocked()) {
        return false;
    }
    if (to->GetRingCount() == 0) {
        return true;
    }
    const uint32_t fromType = from->RingMgrsInCell.front()->Type;
    const uint32_t toType = to->RingMgrsInCell.front()->Type;
    if (fromType == toType) {
        return true;
    }
    uint32_t mix = Types::UnknownRing;
    return RGOM && RGOM->RingMixingRulesMgr &&
           RGOM->RingMixingRulesMgr->CanMixRings(fromType, toType, mix);
}

void RingsGridManager::MoveRings(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                 std::vector<GridChange>& entry) {
    RingsGridCellManager* from = GetGridCell(fromX, fromY);
    RingsGridCellManager* to = GetGridCell(toX, toY);
    if (from == nullptr || to == nullptr || from->GetRingCount() == 0) {
        return;
    }
    if (!from->AreAllRingsIdle() || !to->AreAllRingsIdle()) {
        return;
    }
    entry.emplace_back(fromX, fromY, toX, toY, from->RingMgrsInCell, to->RingMgrsInCell);
    MoveRings(fromX, fromY, toX, toY, from->RingMgrsInCell);
}

void RingsGridManager::MoveRings(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                 std::vector<Ref<RingManager>> ringsToMove) {
    RingsGridCellManager* from = GetGridCell(fromX, fromY);
    RingsGridCellManager* to = GetGridCell(toX, toY);
    if (from == nullptr || to == nullptr || from == to) {
        GetScene().GetLog().Error("No move between " + CellText(fromX, fromY) + " and " +
                                  CellText(toX, toY));
        return;
    }
    to->SetFlipSourceMgr(from);
    to->CollectRingsFromCell(from, ringsToMove);
    to->OnUserFlipedRingsInto(from);
    MarkNUXFinished();
}

// Only the source shows the refusal; where the swipe pointed plays no part.
void RingsGridManager::PerformInValidMoveGesture(int32_t fromX, int32_t fromY, int32_t /*toX*/,
                                                 int32_t /*toY*/,
                                                 FlipDirection /*direction*/) const {
    RingsGridCellManager* from = GetGridCell(fromX, fromY);
    if (from == nullptr || from->GetRingCount() == 0) {
        return;
    }
    from->ShakeWrongIndication();
    if (RGOM && RGOM->AudioMgr) {
        AudioManager& audio = *RGOM->AudioMgr;
        audio.PlayWrongAudio(audio.GetPanAt(from->GetNode().GetPosition().x));
    }
}

void RingsGridManager::OnMoveOccurred() const {
    if (RGOM && RGOM->InGameHUDMgr) {
        RGOM->InGameHUDMgr->OnStepTook();
    }
}

bool RingsGridManager::CanPerformUndo() const {
    return !GridChanges.empty() && (IsInGame() || IsLevelCompleted);
}

void RingsGridManager::PerformUndo() {
    if (GridChanges.empty()) {
        return;
    }
    StartRoutine(PerformDelayedUndo(0.0f, GridChanges.back()));
    GridChanges.pop_back();
    // The step count has dropped now, so the HUD shows it now rather than at
    // the next move.
    OnMoveOccurred();
}

// Undo replays the recorded move backwards: the rings the move carried flip from
// the target cell back onto the source, the source's former bottom ring first, so
// a stack that still lies as the move left it gets its old order back. Whatever
// happened since, the replay keeps every ring in exactly one place:
// - only rings that still lie on the target come back; rings the target's scan
//   already sent back are on the source, and rings handed to a destination stay
//   there (merged colours are not restored);
// - a replay that would move nothing does nothing at all: the source is neither
//   pointed at the target nor made to hold it;
// - a merge in progress on either cell is let finish first, since it restacks
//   its pair when it ends;
// - the source is released from waiting for merged rings, as is the cell the
//   source last took rings from, because the replay overrides that move: a
//   waiting cell is only ever released by its own flip source's scan, and the
//   replay is about to point the source at the target instead;
// - replays run one at a time in the order undo was asked for, so a reset keeps
//   last-move-first even when one of them had to wait;
// - a level start stops every pending replay.
Routine RingsGridManager::PerformDelayedUndo(float delay, std::vector<GridChange> entry) {
    const uint64_t ticket = UndoRequestsIssued++;
    if (!CanPerformUndo()) {
        co_await NextFrame();
    }
    co_await WaitSeconds(delay);
    while (UndoRequestsServed != ticket) {
        co_await NextFrame();
    }
    for (GridChange& change : entry) {
        for (;;) {
            const RingsGridCellManager* to = GetGridCell(change.ToXIdx, change.ToYIdx);
            const RingsGridCellManager* from = GetGridCell(change.FromXIdx, change.FromYIdx);
            if ((to == nullptr || !to->IsMerging) && (from == nullptr || !from->IsMerging)) {
                break;
            }
            co_await NextFrame();
        }
        RingsGridCellManager* to = GetGridCell(change.ToXIdx, change.ToYIdx);
        RingsGridCellManager* from = GetGridCell(change.FromXIdx, change.FromYIdx);
        if (to == nullptr || from == nullptr || to == from) {
            continue;
        }
        std::reverse(change.FromRingMgrs.begin(), change.FromRingMgrs.end());
        std::vector<Ref<RingManager>> rings;
        for (const Ref<RingManager>& ring : change.FromRingMgrs) {
            if (ring && to->HoldsRing(ring.Get())) {
                rings.push_back(ring);
            }
        }
        if (rings.empty()) {
            continue;
        }
        using CellState = RingsGridCellManager::GridCellState;
        if (from->State == CellState::WaitingForMergedRings) {
            from->SetState(CellState::Idle);
        }
        RingsGridCellManager* lastSource = from->FlipSrcGridCellMgr.Get();
        if (lastSource != nullptr && lastSource != to &&
            lastSource->State == CellState::WaitingForMergedRings) {
            lastSource->SetState(CellState::Idle);
        }
        MoveRings(change.ToXIdx, change.ToYIdx, change.FromXIdx, change.FromYIdx, std::move(rings));
    }
    UndoRequestsServed = ticket + 1;
}

void RingsGridManager::PerfromReset() {
    // One chain of reset steps at a time: a second press while one runs adds nothing.
    if (IsInvoking("PerfromReset") || !CanPerformUndo()) {
        return;
    }
    int32_t n = 0;
    for (const GridChange& change : GridChanges.back()) {
        n += static_cast<int32_t>(change.FromRingMgrs.size());
    }
    Invoke("PerfromReset",
           Constants::UndoFlipDuration + Constants::UndoFlipGapDuration * static_cast<float>(n - 1),
           [this] { PerfromReset(); });
    PerformUndo();
}

int32_t RingsGridManager::GetCurStepCount() const {
    return static_cast<int32_t>(GridChanges.size());
}

bool RingsGridManager::HasPendingUndo() const {
    return UndoRequestsServed != UndoRequestsIssued || IsInvoking("PerfromReset");
}

void RingsGridManager::CheckGameState() {
    if (!IsInGame() || IsLevelCompleted) {
        return;
    }
    bool empty = true;
    bool collected = false;
    AllDestinationsManager* destinations = RGOM->AllDestinationsMgr.Get();
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            RingsGridCellManager* cell = GetOccupiedGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            empty = false;
            DestinationManager* destination =
                destinations != nullptr
                    ? destinations->GetDestinationMgrForType(cell->RingMgrsInCell.front()->Type)
                    : nullptr;
            if (destination == nullptr || destination->IsCollectedRings()) {
                continue;
            }
            const int32_t k = destination->GetRingsCount();
            if (k < 1 || k > cell->GetRingCount()) {
                continue;
            }
            const auto split = cell->RingMgrsInCell.end() - k;
            std::vector<Ref<RingManager>> rings(split, cell->RingMgrsInCell.end());
            cell->RingMgrsInCell.erase(split, cell->RingMgrsInCell.end());
            destination->CollectRings(std::move(rings));
            collected = true;
        }
    }
    if (empty) {
        if (destinations != nullptr) {
            destinations->StampAllRings();
        }
        IsLevelCompleted = true;
        if (RGOM->InGameMgr) {
            RGOM->InGameMgr->PrepareForLevelComplete();
        }
        for (int32_t x = 0; x < GridXSize; ++x) {
            for (int32_t y = 0; y < GridYSize; ++y) {
                if (RingsGridCellManager* cell = GetGridCell(x, y)) {
                    cell->StartFadingOutline();
                }
            }
        }
    }
    if (!IsLevelCompleted && !collected && IsRanOutOfMoves() && RGOM->GameStateMgr) {
        RGOM->GameStateMgr->GotoLevelFailed();
    }
}

bool RingsGridManager::IsRanOutOfMoves() const {
    if constexpr (!Constants::EnableStepsRestriction) {
        return false;
    }
    if (!RGOM || !RGOM->LevelsMgr) {
        return false;
    }
    return GetCurStepCount() >= RGOM->LevelsMgr->GetCurStepsRestriction();
}

std::vector<RingsGridCellManager*> RingsGridManager::GetNeighbours(int32_t xIdx,
                                                                   int32_t yIdx) const {
    std::vector<RingsGridCellManager*> neighbours;
    constexpr std::array<Vec2Int, 4> Offsets = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    for (const Vec2Int offset : Offsets) {
        if (RingsGridCellManager* cell = GetOccupiedGridCell(xIdx + offset.x, yIdx + offset.y)) {
            neighbours.push_back(cell);
        }
    }
    return neighbours;
}

bool RingsGridManager::HasNeighbours(int32_t xIdx, int32_t yIdx) const {
    return !GetNeighbours(xIdx, yIdx).empty();
}

void RingsGridManager::MarkNUXFinished() {
    if (IsNUXFinished) {
        return;
    }
    IsNUXFinished = true;
    SettingsStore& settings = GetScene().GetSettings();
    settings.SetInt(std::string(Constants::PPNUXFinished), 1);
    if (!settings.LastError().empty()) {
        GetScene().GetLog().Error("Cannot store the first-play guide as done: " +
                                  settings.LastError());
    }
    UpdateNUX();
}

void RingsGridManager::UpdateNUX() const {
    if (RGOM && RGOM->NUXContainer) {
        RGOM->NUXContainer->SetActive(!IsNUXFinished);
    }
}

void RingsGridManager::ProcessInput() {
    if (RGOM && RGOM->AllRulesUIMgr && RGOM->AllRulesUIMgr->GetIsActive()) {
        return;
    }
    const PointerInput& input = GetScene().GetInput();
    PointerPhase phase = PointerPhase::Began;
    Vec2 position;
    if (input.IsDevelopmentHost) {
        if (input.MouseButtonDown) {
            phase = PointerPhase::Began;
        } else if (input.MouseButtonHeld) {
            phase = PointerPhase::Moved;
        } else if (input.MouseButtonUp) {
            phase = PointerPhase::Ended;
        } else {
            return;
        }
        position = input.MousePosition;
    } else {
        if (input.Touches.empty()) {
            return;
        }
        phase = input.Touches.front().Phase;
        position = input.Touches.front().Position;
    }
    ProcessTouchInput(phase, {position.x, position.y, 0.0f});
}

void RingsGridManager::ProcessTouchInput(PointerPhase phase, Vec3 position) {
    if (phase == PointerPhase::Began) {
        IsPressed = true;
        FingerDownPos = FingerUpPos = {position.x, position.y};
        ActingCellMgr = nullptr;
        if (!MainCamera) {
            FindMainCamera(); // the camera may have come into the scene after the board
        }
        if (!MainCamera) {
            return;
        }
        const Ray ray = MainCamera->ScreenPointToRay(position);
        float enter = 0.0f;
        if (!Plane(Vec3::Up(), Vec3::Zero()).Raycast(ray, enter)) {
            return;
        }
        // A press counts only strictly inside the reach, so the inclusive search
        // is handed the largest float below it.
        ActingCellMgr = GetClosestOccupiedGridCell(
            ray.GetPoint(enter), std::nextafter(Constants::MaxAcceptableTouchDist, 0.0f));
        return;
    }
    if (IsPressed) {
        if (phase == PointerPhase::Stationary) {
            return;
        }
        if constexpr (Constants::ShowHandPointer) {
            if (RGOM && RGOM->InGameMgr) {
                RGOM->InGameMgr->UpdateHandPointer(true, position);
            }
        } else {
            CheckSwipeValidity(position, false);
        }
    }
    if (phase == PointerPhase::Ended) {
        if (IsPressed) {
            CheckSwipeValidity(position, true);
        }
        if constexpr (Constants::ShowHandPointer) {
            if (RGOM && RGOM->InGameMgr) {
                RGOM->InGameMgr->UpdateHandPointer(false, Vec3::Zero());
            }
        }
        ActingCellMgr = nullptr;
        IsPressed = false;
    }
}

bool RingsGridManager::CheckSwipeValidity(Vec3 position, bool isActionDone) {
    FingerUpPos = {position.x, position.y};
    const float v = VerticalMove();
    const float h = HorizontalMove();
    if (std::abs(v - h) <= Constants::MinSwipeDiff) {
        return false;
    }
    if (v <= Constants::SwipeThreshold && h <= Constants::SwipeThreshold) {
        return false;
    }
    if (!CheckSwipe(isActionDone)) {
        return false;
    }
    IsPressed = false;
    if (ActingCellMgr) {
        ActingCellMgr->GetNode().SetLocalScale(Vec3::One());
    }
    if constexpr (Constants::ShowHandPointer) {
        if (RGOM && RGOM->InGameMgr) {
            RGOM->InGameMgr->UpdateHandPointer(false, Vec3::Zero());
        }
    }
    return true;
}

bool RingsGridManager::CheckSwipe(bool isActionDone) {
    RingsGridCellManager* acting = ActingCellMgr.Get();
    if (acting == nullptr) {
        return false;
    }
    const float v = VerticalMove();
    const float h = HorizontalMove();
    bool moved = false;
    if (v > Constants::SwipeThreshold && v > h) {
        const float dy = FingerUpPos.y - FingerDownPos.y;
        if (dy > 0.0f) {
            moved = OnSwipeUp(acting, isActionDone);
        } else if (dy < 0.0f) {
            moved = OnSwipeDown(acting, isActionDone);
        }
    } else if (h > Constants::SwipeThreshold && h > v) {
        const float dx = FingerUpPos.x - FingerDownPos.x;
        if (dx > 0.0f) {
            moved = OnSwipeRight(acting, isActionDone);
        } else if (dx < 0.0f) {
            moved = OnSwipeLeft(acting, isActionDone);
        }
    }
    if (!moved) {
        return false;
    }
    FingerDownPos = FingerUpPos;
    return true;
}

float RingsGridManager::VerticalMove() const {
    return std::abs(FingerUpPos.y - FingerDownPos.y);
}

float RingsGridManager::HorizontalMove() const {
    return std::abs(FingerUpPos.x - FingerDownPos.x);
}

RingsGridCellManager* RingsGridManager::GetClosestOccupiedGridCell(Vec3 position,
                                                                   float maxDist) const {
    RingsGridCellManager* best = nullptr;
    float bestDist = 0.0f;
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            RingsGridCellManager* cell = GetOccupiedGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            const float d = HorizontalDistance(cell->GetNode().GetPosition(), position);
            if (d <= maxDist && (best == nullptr || d < bestDist)) {
                best = cell;
                bestDist = d;
            }
        }
    }
    return best;
}

} // namespace tintrove
