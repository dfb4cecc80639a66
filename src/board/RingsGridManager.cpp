// The board's level start and teardown, its per-frame drive, the moves, the
// outcome check and the first-play guide.
#include "board/RingsGridManager.h"

#include "board/RingMixingRulesManager.h"
#include "board/RingsGridCellManager.h"
#include "core/Constants.h"
#include "core/LevelMetadata.h"
#include "core/LevelsManager.h"
#include "core/StoredSetting.h"
#include "core/Types.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/SettingsStore.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace tintrove {

namespace {

std::string CellText(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Height is dropped, so how high a cell or a touched point lies has no effect on which cell counts
// as nearest.
float HorizontalDistance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    d.y = 0.0f;
    return d.Length();
}

} // namespace

void RingsGridManager::OnCreated() {
    SwipeReader.FindMainCamera();
}

// Disabling stops the board's routines, the undo replays still to run among
// them; their entries go with them.
void RingsGridManager::OnDisabled() {
    MoveHistory.DropPendingUndos();
}

void RingsGridManager::OnStarted() {
    const std::string key(Constants::PPNUXFinished);
    SettingsStore& settings = GetScene().GetSettings();
    if (settings.HasKey(key)) {
        IsNUXFinished = settings.GetInt(key, 0) != 0;
    }
    UpdateNUX();
}

// Without a GameStateMgr the board counts as not in game, and OnUpdate and CheckGameState then do
// nothing.
bool RingsGridManager::IsInGame() const {
    return GameStateMgr && GameStateMgr->GetGameState() == GameState::InGame;
}

RingsGridCellManager* RingsGridManager::GetGridCell(int32_t xIdx, int32_t yIdx) {
    // Reuses the const lookup so the bounds rules live in one place. Casting const away is valid
    // because this overload runs on a non-const board.
    return const_cast<RingsGridCellManager*>(std::as_const(*this).GetGridCell(xIdx, yIdx));
}

const RingsGridCellManager* RingsGridManager::GetGridCell(int32_t xIdx, int32_t yIdx) const {
    // Callers probe past the edges on purpose: GetNeighbours(0, 0) asks for (-1, 0) and (0, -1),
    // and a swipe may point off the board. Null is therefore an ordinary answer here and logs
    // nothing, as it is when no board exists.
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

RingsGridCellManager* RingsGridManager::GetOccupiedGridCell(int32_t xIdx, int32_t yIdx) {
    RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    return (cell != nullptr && cell->GetRingCount() > 0) ? cell : nullptr;
}

const RingsGridCellManager* RingsGridManager::GetOccupiedGridCell(int32_t xIdx,
                                                                  int32_t yIdx) const {
    const RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    return (cell != nullptr && cell->GetRingCount() > 0) ? cell : nullptr;
}

// Works in a fixed order: pending work is cancelled first, then the old cells go, then the new
// level is built, and only then are cell positions read for the stereo field. A missing level is
// logged and leaves no board, so the stereo step is skipped.
void RingsGridManager::StartNewGame() {
    SwipeReader.ClearPress();
    IsLevelCompleted = false;
    NewRingReqs.clear();
    // Undo replays and reset steps still pending belong to the old board; they
    // must never act on the new one.
    MoveHistory.Clear();
    StopAllRoutines();
    CancelInvoke("PerfromReset");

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
        const Camera* camera = SwipeReader.GetMainCamera();
        // Column 0 may appear on the right if the camera looks from the other side. Comparing
        // screen positions and swapping keeps `left` the end the player sees on the left. Without
        // a camera, column 0 is taken as the left end.
        if (camera != nullptr &&
            camera->WorldToScreenPoint(left).x > camera->WorldToScreenPoint(right).x) {
            std::swap(left, right);
        }
        RGOM->AudioMgr->SetStereoField(left.x, right.x);
    }
    if (RGOM && RGOM->AllDestinationsMgr) {
        RGOM->AllDestinationsMgr->StartNewGame();
    }
}

// Walks the board by GridXSize and GridYSize, so it has to run before LoadGridFromMetadata
// overwrites them with the next level's sizes. It reaches only rings still listed in a cell: those
// handed to a destination left their cell's list in CheckGameState.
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
                    // Has to come before the next line, which destroys the node the ring belongs
                    // to.
                    ring->RemoveSoftBodyDeformer();
                    scene.DestroyImmediate(ring->GetNode());
                }
            }
            cell->RingMgrsInCell.clear();
            scene.DestroyImmediate(cell->GetNode());
            (*RingsGridCells)[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
        }
    }
    // Ends HasBoard, so from here until the next build each cell lookup gives null.
    RingsGridCells.reset();
}

// Checks the whole layout before touching any member, then builds the cells, fills them and blocks
// those left empty. A refused layout therefore leaves the board sizes as they were and creates
// nothing.
void RingsGridManager::LoadGridFromMetadata(const LevelMetadata& metadata) {
    const bool sizesValid = metadata.GridXSize >= 0 && metadata.GridYSize >= 0;
    bool layoutValid =
        sizesValid && metadata.StartGridData.size() >= static_cast<size_t>(metadata.GridXSize);
    for (int32_t x = 0; layoutValid && x < metadata.GridXSize; ++x) {
        // Columns may be longer than the board needs, and the surplus is ignored. A single column
        // that is too short refuses the level: with a depth of 4, a column of 3 entries fails and
        // the loop stops there.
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
            // UnknownRing marks a place that starts without a ring.
            if (v != Types::UnknownRing) {
                AddRingAt(x, y, v);
            }
        }
    }
    // Runs after all rings are placed, since a cell without rings at level start is a hole that
    // takes no stack. Cells emptied later by moves are not blocked here and can be moved into
    // again. A cell whose ring could not be spawned is blocked too.
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            RingsGridCellManager* cell = GetGridCell(x, y);
            if (cell != nullptr && cell->GetRingCount() == 0) {
                cell->SetBlocked(true);
            }
        }
    }
}

// Builds into a local grid and hands it over only when every cell exists, so a failure part way
// leaves no half-built board. It destroys no earlier cells, so TearDownBoard must have run before
// it.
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
            // Centres the grid on the board's own node. With 4 columns, x = 0 lies at -1.5 cell
            // sizes and x = 3 at +1.5. Rows run the other way: y = 0 has the largest z and z falls
            // as y grows, which is why an upward swipe lowers y.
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
                // This node is not in `cells` yet, so the loop below would miss it; it has to be
                // destroyed on its own.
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

// Puts a new ring on top of a cell's stack. Unknown types, a missing cell and a failed spawn all
// leave the stack as it was, so a caller that needs the ring must check the ring count afterwards,
// as ServeNewRingRequests does.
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
        // The node is already in the scene at this point; returning without destroying it would
        // leave a ring that no cell lists.
        GetScene().DestroyImmediate(*ringNode);
        return;
    }
    // Has to precede the change to the stack, so that the history sees the cell without the new
    // ring.
    MoveHistory.RecordBeforeChange(*cell);
    // Read before the ring is listed, so it is the new ring's index. The ring's centre sits half a
    // ring above its lower face: index 0 is placed at 0.5 ring heights, index 2 at 2.5.
    const auto n = static_cast<float>(cell->GetRingCount());
    ringNode->SetParent(&cell->GetNode(), false);
    ringNode->SetLocalPosition(
        {0.0f, Constants::RingHeight * 0.5f + Constants::RingHeight * n, 0.0f});
    cell->RingMgrsInCell.emplace_back(ring);
}

// Asking for a place off the board is logged as an error and answered with the board's own
// position, so callers get a usable point either way.
Vec3 RingsGridManager::GetGridCellWorldPos(int32_t xIdx, int32_t yIdx) const {
    const RingsGridCellManager* cell = GetGridCell(xIdx, yIdx);
    if (cell == nullptr) {
        GetScene().GetLog().Error("No cell on the board at " + CellText(xIdx, yIdx));
        return GetNode().GetPosition();
    }
    return cell->GetNode().GetPosition();
}

// Height of the tallest stack, counted in rings: stacks of 1, 3 and 2 give 3 ring heights. Cells
// without rings count as 0, but with no cells at all the result is the lowest float, not 0.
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

// The order within a frame matters. Input and collapse scans may set rings moving and due requests
// may add rings, so the idle test comes after them and the outcome is judged only on a board that
// none of them left busy. Once the level is completed, all of this stops.
void RingsGridManager::OnUpdate() {
    if (!IsInGame() || !RingsGridCells || IsLevelCompleted) {
        return;
    }
    SwipeReader.ProcessInput();
    for (int32_t y = 0; y < GridYSize; ++y) {
        for (int32_t x = 0; x < GridXSize; ++x) {
            if (RingsGridCellManager* cell = GetGridCell(x, y)) {
                cell->UpdateCollapse();
            }
        }
    }
    ServeNewRingRequests();

    // An undo asked for and still to run is as busy as a ring in the air: the
    // outcome check must not judge, or collect from, a board about to change.
    if (!IsBoardIdle() || MoveHistory.HasPendingUndo()) {
        if (TimeSinceIdleStart >= 0.0f) {
            TimeSinceIdleStart = -1.0f;
        }
        return;
    }
    // The time is taken only on the first idle frame after a busy one. Later idle frames find it
    // at 0 or above and leave it, so it keeps marking the start of the rest.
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
        // The delay must be exceeded, not just reached. A request that is too young stays in the
        // list and the index moves past it.
        if (now - request.StartTime <= Constants::NewRingSpawnDelay) {
            ++i;
            continue;
        }
        RingsGridCellManager* cell = GetGridCell(request.XIdx, request.YIdx);
        // The ring goes only to an empty cell; a request for an occupied or missing cell is
        // dropped. If two due requests name the same cell, the first fills it and the second is
        // discarded.
        if (cell != nullptr && cell->GetRingCount() == 0) {
            AddRingAt(request.XIdx, request.YIdx, request.NewRingType);
            // AddRingAt may have added nothing, and front() on an empty stack is undefined, so the
            // count is checked again.
            if (cell->GetRingCount() == 1) {
                cell->RingMgrsInCell.front()->SetState(RingState::Spawning);
            }
        }
        // The index stays put after the erase, because the next request has moved into this slot.
        NewRingReqs.erase(NewRingReqs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool RingsGridManager::OnSwipeUp(RingsGridCellManager* actingCell, bool isActionDone) {
    // Up is towards row 0, matching the layout in ConstructGridCells, where lower y lies at
    // greater z.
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

// Shared path of all four swipes and of replayed moves. A refused move returns false and gives the
// shake and sound only when `isActionDone` is set; an accepted move is made whatever that flag
// says.
bool RingsGridManager::OnSwipe(RingsGridCellManager* actingCell, bool isActionDone, int32_t dx,
                               int32_t dy, FlipDirection direction) {
    if (actingCell == nullptr) {
        return false;
    }
    const int32_t x = actingCell->XIdx;
    const int32_t y = actingCell->YIdx;
    // The cell's own indexes must lead back to the same cell. This turns away a cell that is no
    // longer part of the current board, even if another cell now has those indexes.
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
    // The entry is the history's newest before the move is made, so it keeps
    // everything the move changes.
    MoveRings(x, y, toX, toY, MoveHistory.BeginEntry().Changes);
    OnMoveOccurred();
    // A redone move is raised as the redo, once it has played.
    if (!MoveHistory.IsPlayingRedo()) {
        RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Move, GetCurStepCount());
    }
    return true;
}

void RingsGridManager::PerformUndo() {
    // Asked before the undo runs, since the undo can change the answer. The event is raised
    // afterwards and carries the step count as it stands then.
    const bool undoes = CanPerformUndo();
    MoveHistory.PerformUndo();
    if (undoes) {
        RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Undo, GetCurStepCount());
    }
}

// The reset's own steps are undos of the history's, not the player's.
void RingsGridManager::PerfromReset() {
    // Also taken before the call that may change it. A request made while a reset is already
    // scheduled under this name still reaches the history but raises no second event.
    const bool resets = CanPerformUndo() && !IsInvoking("PerfromReset");
    MoveHistory.PerfromReset();
    if (resets) {
        RaiseLevelEvent(LevelEvents, LevelEvent::Kind::Reset, 0);
    }
}

// Turns two cell positions back into a swipe, so a replay passes the same checks as the player's
// move. It goes in with the action flag false, so a refusal brings no shake or sound.
bool RingsGridManager::PlayRecordedMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    const int32_t dx = toX - fromX;
    const int32_t dy = toY - fromY;
    // Accepts exactly one step along one axis. From (1, 1), (2, 1) passes as Right, while (2, 2)
    // gives 2 and (1, 1) itself gives 0, and both are refused.
    if (std::abs(dx) + std::abs(dy) != 1) {
        return false;
    }
    const FlipDirection direction = dx > 0   ? FlipDirection::Right
                                    : dx < 0 ? FlipDirection::Left
                                    : dy < 0 ? FlipDirection::Up
                                             : FlipDirection::Down;
    return OnSwipe(GetGridCell(fromX, fromY), false, dx, dy, direction);
}

// Decides by occupancy and by the bottom ring of each stack. A free, unblocked target takes any
// stack; an occupied one needs the same type or a pair the mixing rules accept. It does not test
// that the cells are neighbours, which its callers in this class ensure through the step they
// pass.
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
    // CanMixRings needs somewhere to put its result; only its yes or no is used here.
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
    // Both cells must rest and neither may have an undo waiting, because changing a stack in
    // mid-resolution or ahead of its replay would leave it different from what that step expects.
    if (!from->AreAllRingsIdle() || !to->AreAllRingsIdle() || MoveHistory.IsAwaitingUndo(*from) ||
        MoveHistory.IsAwaitingUndo(*to)) {
        return;
    }
    // Has to be recorded before the move, while both cells still list the stacks that an undo must
    // bring back.
    entry.emplace_back(fromX, fromY, toX, toY, from->RingMgrsInCell, to->RingMgrsInCell);
    MoveRings(fromX, fromY, toX, toY, from->RingMgrsInCell);
}

// The list is taken by value because CollectRingsFromCell empties the list it is given. The caller
// passes the source cell's own stack, which must not be that same list.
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
    // The flip source is set before the rings change cells, and the landing is judged only after
    // they have, since OnUserFlipedRingsInto works on the stack that has arrived.
    to->CollectRingsFromCell(from, ringsToMove);
    to->OnUserFlipedRingsInto(from);
    MarkNUXFinished();
}

// Only the source shows the refusal; where the swipe pointed plays no part.
void RingsGridManager::PerformInValidMoveGesture(int32_t fromX, int32_t fromY, int32_t /*toX*/,
                                                 int32_t /*toY*/, FlipDirection /*direction*/) {
    RingsGridCellManager* from = GetGridCell(fromX, fromY);
    if (from == nullptr || from->GetRingCount() == 0) {
        return;
    }
    from->ShakeWrongIndication();
    if (RGOM && RGOM->AudioMgr) {
        AudioManager& audio = *RGOM->AudioMgr;
        // The pan follows the cell's world x within the stereo field that StartNewGame set, so the
        // sound comes from the side where the refused stack stands.
        audio.PlayWrongAudio(audio.GetPanAt(from->GetNode().GetPosition().x));
    }
}

void RingsGridManager::OnMoveOccurred() {
    if (InGameHUDMgr) {
        InGameHUDMgr->OnStepTook();
    }
}

// Each pass hands finished stacks to their destinations, then checks for a win and lastly for a
// loss. `empty` reflects the board before collecting, so taking the last stack does not complete
// the level in the same pass; a later idle pass finds no rings and does.
void RingsGridManager::CheckGameState() {
    if (!IsInGame() || IsLevelCompleted) {
        return;
    }
    bool empty = true;
    bool collected = false;
    AllDestinationsManager* destinations = RGOM ? RGOM->AllDestinationsMgr.Get() : nullptr;
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            RingsGridCellManager* cell = GetOccupiedGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            empty = false;
            // The bottom ring's type picks the destination, and one that already has its rings is
            // passed over.
            DestinationManager* destination =
                destinations != nullptr
                    ? destinations->GetDestinationMgrForType(cell->RingMgrsInCell.front()->Type)
                    : nullptr;
            if (destination == nullptr || destination->IsCollectedRings()) {
                continue;
            }
            const int32_t k = destination->GetRingsCount();
            // Keeps the iterator arithmetic below within the stack: a count below 1 would take
            // nothing, and one above the stack's size would point before its start.
            if (k < 1 || k > cell->GetRingCount()) {
                continue;
            }
            // Cell and destination are both recorded before either changes, so that one undo can
            // put back the two sides of the handover.
            MoveHistory.RecordBeforeChange(*cell);
            MoveHistory.RecordBeforeChange(*destination);
            // Takes the top k rings, as the stack is listed bottom first. With 5 rings and k = 3,
            // indexes 2 to 4 go and 0 and 1 stay. They are copied out before the erase, which
            // invalidates `split`.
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
        // Also keeps the failure test below from running, so emptying the board on the last
        // allowed step is a win.
        IsLevelCompleted = true;
        if (InGameMgr) {
            InGameMgr->PrepareForLevelComplete();
        }
        for (int32_t x = 0; x < GridXSize; ++x) {
            for (int32_t y = 0; y < GridYSize; ++y) {
                if (RingsGridCellManager* cell = GetGridCell(x, y)) {
                    cell->StartFadingOutline();
                }
            }
        }
    }
    // A pass that collected something never fails the level. If the final step completes the last
    // stack, this pass only collects it, and the next idle pass sees the empty board and wins
    // instead of reporting failure.
    if (!IsLevelCompleted && !collected && IsRanOutOfMoves() && GameStateMgr) {
        GameStateMgr->GotoLevelFailed();
    }
}

bool RingsGridManager::IsRanOutOfMoves() const {
    if constexpr (!Constants::EnableStepsRestriction) {
        return false;
    }
    if (!RGOM || !RGOM->LevelsMgr) {
        return false;
    }
    // Reaching the limit is enough: with a limit of 10, the level is out of moves once 10 steps
    // are counted. Without a levels manager there is no limit.
    return GetCurStepCount() >= RGOM->LevelsMgr->GetCurStepsRestriction();
}

// Lists only neighbours that hold rings, in the order left, up, right, down. Cells in a corner or
// on an edge simply yield fewer: (0, 0) can have at most (1, 0) and (0, 1).
std::vector<const RingsGridCellManager*> RingsGridManager::GetNeighbours(int32_t xIdx,
                                                                         int32_t yIdx) const {
    std::vector<const RingsGridCellManager*> neighbours;
    constexpr std::array<Vec2Int, 4> Offsets = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    for (const Vec2Int offset : Offsets) {
        if (const RingsGridCellManager* cell =
                GetOccupiedGridCell(xIdx + offset.x, yIdx + offset.y)) {
            neighbours.push_back(cell);
        }
    }
    return neighbours;
}

bool RingsGridManager::HasNeighbours(int32_t xIdx, int32_t yIdx) const {
    return !GetNeighbours(xIdx, yIdx).empty();
}

// Called for every move that is made. The flag is set at once, so the setting is stored only for
// the first of them and the guide is hidden straight away.
void RingsGridManager::MarkNUXFinished() {
    if (IsNUXFinished) {
        return;
    }
    IsNUXFinished = true;
    StoredSetting::SetInt(GetScene(), std::string(Constants::PPNUXFinished), 1,
                          "the first-play guide as done");
    UpdateNUX();
}

void RingsGridManager::UpdateNUX() {
    if (RGOM && RGOM->NUXContainer) {
        RGOM->NUXContainer->SetActive(!IsNUXFinished);
    }
}

RingsGridCellManager* RingsGridManager::GetClosestOccupiedGridCell(Vec3 position, float maxDist) {
    RingsGridCellManager* best = nullptr;
    float bestDist = 0.0f;
    for (int32_t x = 0; x < GridXSize; ++x) {
        for (int32_t y = 0; y < GridYSize; ++y) {
            RingsGridCellManager* cell = GetOccupiedGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            const float d = HorizontalDistance(cell->GetNode().GetPosition(), position);
            // The distance limit is inclusive. The null test lets the first cell in range through,
            // because `bestDist` starts at 0 and no distance is below that. On a tie the cell
            // found first stays, which is the one in the lower column, then the lower row.
            if (d <= maxDist && (best == nullptr || d < bestDist)) {
                best = cell;
                bestDist = d;
            }
        }
    }
    return best;
}

} // namespace tintrove
