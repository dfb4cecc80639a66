// Drives the headless game scene: enters the level and waits for the camera to
// settle, turns a cell and a direction into the swipe a finger would make, and
// runs frames until the board rests.
#include "frontends/headless/HeadlessGame.h"

#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameHintManager.h"
#include "flow/SharedLevelManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UILayout.h"
#include "progress/LCAllCoinsManager.h"
#include "progress/LCCoinEfxManager.h"
#include "rings/RingManager.h"

#include <array>

namespace tintrove {

namespace {

// A phone's portrait screen, and no other service: no sound device, no
// clipboard, the background work in slices the driver runs each frame.
FrontEndServices PortraitScreen() {
    FrontEndServices services;
    services.ScreenWidth = 1080;
    services.ScreenHeight = 1920;
    return services;
}

} // namespace

// For callers without a sound bank: makes one and leaves the rest to the other constructor.
HeadlessGame::HeadlessGame(SettingsStore& store, const GameData& data, int fps,
                           std::optional<uint64_t> seed)
    : HeadlessGame(store, data, SoundBank::Create(), fps, seed) {}

// Driver is made from App's scene, so App has to be declared before it in the class. A rate below
// 1 counts as 1, which keeps the division from zero: 60 gives steps of 1/60 second, 0 gives steps
// of one second. The scene is built only once both members exist.
HeadlessGame::HeadlessGame(SettingsStore& store, const GameData& data, const SoundBank& sounds,
                           int fps, std::optional<uint64_t> seed)
    : App(store, PortraitScreen(), seed),
      Driver(App.GetScene(), 1.0f / static_cast<float>(fps < 1 ? 1 : fps)) {
    App.Build(data, sounds);
}

// Null while there is no hub or the hub has no board, so each caller checks the result.
RingsGridManager* HeadlessGame::GetBoard() const {
    RefGOManager* hub = App.GetRefs().Hub.Get();
    return hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
}

// Without a hub or a state manager the game counts as being at the main menu.
GameState HeadlessGame::GetState() const {
    RefGOManager* hub = App.GetRefs().Hub.Get();
    GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    return flow != nullptr ? flow->GetGameState() : GameState::MainMenu;
}

// The built scene gets one frame before it is sent to the level. Returning only after the camera
// settles matters because Swipe aims through it.
void HeadlessGame::StartLevel() {
    Driver.RunFrames(1);
    App.GetScene().GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    SettleCamera();
}

// On false the first frame has already run, but the camera was not waited for.
bool HeadlessGame::OpenShareCode(std::string_view code) {
    Driver.RunFrames(1);
    SharedLevelManager* shared = App.GetRefs().SharedLevels.Get();
    if (shared == nullptr || !shared->OpenShareCode(code)) {
        return false;
    }
    SettleCamera();
    return true;
}

// Compares the camera's position from one frame to the next and stops once it moves less than 1e-5
// units, or after 10 seconds on the scene's clock. A camera that does not move in the first frame
// counts as settled.
void HeadlessGame::SettleCamera() {
    Camera* camera = App.GetRefs().MainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const double until = App.GetScene().GetClock().GetTime() + 10.0;
    Vec3 last = camera->GetNode().GetPosition();
    while (App.GetScene().GetClock().GetTime() < until) {
        Driver.RunFrames(1);
        const Vec3 now = camera->GetNode().GetPosition();
        if ((now - last).Length() < 1e-5f) {
            break;
        }
        last = now;
    }
}

// Projects the cell's centre through the camera as it stands now, so a camera still on its way
// would put the finger elsewhere by the next frames. Screen y grows upwards. Nothing happens
// without a board or camera.
void HeadlessGame::Swipe(int32_t x, int32_t y, Vec2 screenDirection) {
    RingsGridManager* board = GetBoard();
    Camera* camera = App.GetRefs().MainCamera.Get();
    if (board == nullptr || camera == nullptr) {
        return;
    }
    const Vec3 screen = camera->WorldToScreenPoint(board->GetGridCellWorldPos(x, y));
    const Vec2 start{screen.x, screen.y};
    Drag(start, start + screenDirection * SwipePixels, SwipeFrames);
}

// Takes `frames` + 2 frames: the press, the moves and the release. With 4 frames the finger stands
// at 0.25, 0.5, 0.75 and 1 of the way, and lets go at `to`. With 0 the loop is skipped and the
// finger is released where it was pressed, which is how Tap uses it.
void HeadlessGame::Drag(Vec2 from, Vec2 to, int frames) {
    PointerInput input;
    input.MouseButtonDown = true;
    input.MouseButtonHeld = true;
    input.MousePosition = from;
    Driver.RunFrame(input);
    // The press is reported for a single frame; the held flag alone carries the drag until the
    // release.
    input.MouseButtonDown = false;
    for (int frame = 1; frame <= frames; ++frame) {
        input.MousePosition = from + (to - from) * (static_cast<float>(frame) / frames);
        Driver.RunFrame(input);
    }
    input.MouseButtonHeld = false;
    input.MouseButtonUp = true;
    Driver.RunFrame(input);
}

// Goes in two steps, from the node to a canvas point and from there to screen pixels. It gives
// nullopt when there is no canvas or the layout has no point for the node.
std::optional<Vec2> HeadlessGame::ScreenPointOf(const SceneNode& uiNode) const {
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    const Canvas* canvas = hub != nullptr ? hub->MainCanvas.Get() : nullptr;
    const std::optional<Vec2> point = UILayout::GetCanvasPoint(uiNode);
    if (canvas == nullptr || !point) {
        return std::nullopt;
    }
    return canvas->CanvasToScreenPoint(*point);
}

// An inactive node counts as missing. True means that the tap was made, not that a button took it:
// a popup may lie over the node, which WaitUntilTappable checks for.
bool HeadlessGame::Tap(const std::string& path) {
    const SceneNode* node = App.GetScene().Find(path);
    const std::optional<Vec2> point =
        node != nullptr && node->IsActiveInHierarchy() ? ScreenPointOf(*node) : std::nullopt;
    if (!point) {
        return false;
    }
    Drag(*point, *point, 0);
    return true;
}

// Like Reset and Redo, this drops Tap's answer and does not wait for the board; RunUntilRest does
// that.
void HeadlessGame::Undo() {
    Tap(UndoButton);
}

void HeadlessGame::Reset() {
    Tap(ResetButton);
}

void HeadlessGame::Redo() {
    Tap(RedoButton);
}

// Asks the input system which button lies at the node's point and waits until it is this one, so a
// button that is covered or inactive does not count. It returns false at once when the node, its
// Button or the input system is missing, and false after the time limit.
bool HeadlessGame::WaitUntilTappable(const std::string& path) {
    const SceneNode* node = App.GetScene().Find(path);
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    const UIInputSystem* input = hub != nullptr && hub->MainCanvas
                                     ? hub->MainCanvas->GetNode().GetComponent<UIInputSystem>()
                                     : nullptr;
    const Button* button = node != nullptr ? node->GetComponent<Button>() : nullptr;
    if (input == nullptr || button == nullptr) {
        return false;
    }
    return RunUntil([this, node, input, button] {
        const std::optional<Vec2> point =
            node->IsActiveInHierarchy() ? ScreenPointOf(*node) : std::nullopt;
        return point && input->FindButtonAt(*point) == button;
    });
}

bool HeadlessGame::PlayHint() {
    InGameHintManager* hint = App.GetRefs().Hint.Get();
    // A player waits for a popup closing over the button to go.
    if (hint == nullptr || !WaitUntilTappable(HintButton) || !Tap(HintButton)) {
        return false;
    }
    // The result of the wait is not needed: if the search ran out of time, the lack of a shown
    // move below makes this return false.
    RunUntil([hint] { return !hint->IsFinding(); });
    const std::optional<ModelMove> move = hint->GetShownMove();
    if (!move) {
        return false;
    }
    // The swipe is made but its effect is not waited for; a caller that needs a resting board runs
    // RunUntilRest.
    SwipeMove(*move);
    return true;
}

void HeadlessGame::SwipeMove(const ModelMove& move) {
    // Up on the screen is towards the row with the next smaller index.
    static constexpr std::array<Vec2, 4> ScreenDirections = {Vec2{0.0f, 1.0f}, Vec2{1.0f, 0.0f},
                                                             Vec2{0.0f, -1.0f}, Vec2{-1.0f, 0.0f}};
    // The table runs up, right, down, left for the direction values 0 to 3, so 1 swipes to the
    // right. The mask keeps the index inside its four entries.
    Swipe(move.X, move.Y, ScreenDirections[static_cast<size_t>(move.Direction) & 3]);
}

// A completed level ends the wait even without an answer; otherwise an answer counts only while
// the board rests. False means that a manager is missing or the time ran out.
bool HeadlessGame::RunUntilAnswered() {
    const RingsGridAnalysisManager* analysis = App.GetRefs().Analysis.Get();
    const RingsGridManager* board = GetBoard();
    return analysis != nullptr && board != nullptr && RunUntil([this, analysis, board] {
               return board->GetIsLevelCompleted() || (IsBoardAtRest() && analysis->HasAnswered());
           });
}

// An undo or redo that is still pending counts as movement even if the board itself is idle.
// Having no board counts as rest, so waits at the menu end.
bool HeadlessGame::IsBoardAtRest() const {
    const RingsGridManager* board = GetBoard();
    return board == nullptr ||
           (board->IsBoardIdle() && !board->HasPendingUndo() && !board->HasPendingRedo());
}

// Asks for two resting checks in a row, so one quiet frame between two movements does not end the
// wait: rest, busy, rest, rest counts 1, 0, 1, 2.
bool HeadlessGame::RunUntilRest() {
    int restingFrames = 0;
    return RunUntil([&] {
        restingFrames = IsBoardAtRest() ? restingFrames + 1 : 0;
        return restingFrames >= 2;
    });
}

void HeadlessGame::CloseRulesPopup() {
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    InGameHUDManager* hud = hub != nullptr ? hub->InGameHUDMgr.Get() : nullptr;
    if (hud == nullptr) {
        return;
    }
    // A popup still due would open after the close below, so its delayed call has to be over
    // first.
    RunUntil([hud] { return !hud->IsInvoking("ShowRulesUIPanelAfterDelay"); });
    hud->CloseRulesUIPanel();
    Driver.RunFrames(1);
}

// Collects the rings of the cells, row by row, and those already taken in by destinations. The
// pointers lead to the live lists, not to copies, so they are to be used at once and not kept
// while frames run.
std::vector<const std::vector<Ref<RingManager>>*> HeadlessGame::GetRingLists() const {
    std::vector<const std::vector<Ref<RingManager>>*> lists;
    const RingsGridManager* board = GetBoard();
    if (board != nullptr && board->HasBoard()) {
        for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
            for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
                if (const RingsGridCellManager* cell = board->GetGridCell(x, y)) {
                    lists.push_back(&cell->RingMgrsInCell);
                }
            }
        }
    }
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    if (const AllDestinationsManager* all =
            hub != nullptr ? hub->AllDestinationsMgr.Get() : nullptr) {
        for (const auto& [color, destination] : all->Destinations) {
            if (const auto* rings = destination ? destination->GetCollectedRings() : nullptr) {
                lists.push_back(rings);
            }
        }
    }
    return lists;
}

// Empty references are skipped, and a game without rings counts as idle.
bool HeadlessGame::AreAllRingsIdle() const {
    for (const std::vector<Ref<RingManager>>* rings : GetRingLists()) {
        for (const Ref<RingManager>& ring : *rings) {
            if (ring && ring->GetState() != RingState::Idle) {
                return false;
            }
        }
    }
    return true;
}

// Stricter than RunUntilRest, since the rings must be idle too, collected ones included. A
// completed level ends the wait at once, whatever its rings are doing.
bool HeadlessGame::RunUntilSettled() {
    int settledFrames = 0;
    return RunUntil([&] {
        if (const RingsGridManager* board = GetBoard();
            board != nullptr && board->GetIsLevelCompleted()) {
            return true;
        }
        settledFrames = IsBoardAtRest() && AreAllRingsIdle() ? settledFrames + 1 : 0;
        return settledFrames >= 2;
    });
}

// A popup that is only scheduled counts as well, because it would open during the next moves.
bool HeadlessGame::IsRulesPopupInTheWay() const {
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    if (hub == nullptr) {
        return false;
    }
    const AllRulesUIManager* popup = hub->AllRulesUIMgr.Get();
    const InGameHUDManager* hud = hub->InGameHUDMgr.Get();
    return (popup != nullptr && popup->GetIsActive()) ||
           (hud != nullptr && hud->IsInvoking("ShowRulesUIPanelAfterDelay"));
}

// Waits for three things together: the level-complete state, an enabled next-level button and no
// coin in flight. A missing button or coin manager is not waited for, and without a hub the answer
// is true at once.
bool HeadlessGame::RunUntilLevelEndStored() {
    const RefGOManager* hub = App.GetRefs().Hub.Get();
    if (hub == nullptr) {
        return true;
    }
    return RunUntil([this, hub] {
        if (GetState() != GameState::LevelComplete) {
            return false;
        }
        const Button* next = hub->LCNextLevelBtn.Get();
        if (next != nullptr && !next->IsEnabled()) {
            return false;
        }
        const LCAllCoinsManager* coins = hub->LCAllCoinsMgr.Get();
        if (coins == nullptr) {
            return true;
        }
        // A coin is a child of the coins' node until it lands and is destroyed.
        const SceneNode& flights = coins->GetNode();
        for (size_t i = 0; i < flights.GetChildCount(); ++i) {
            if (flights.GetChild(i).GetComponent<LCCoinEfxManager>() != nullptr) {
                return false;
            }
        }
        return true;
    });
}

// The condition is tested before the clock, so one that already holds runs no frame and one that
// comes true just at the limit still counts. The limit is in scene time, which moves on with the
// frames. `done` is called once before each frame, and the counters in RunUntilRest and
// RunUntilSettled rely on that.
bool HeadlessGame::RunUntil(const std::function<bool()>& done) {
    const double until = App.GetScene().GetClock().GetTime() + MaxWaitSeconds;
    while (!done()) {
        if (App.GetScene().GetClock().GetTime() >= until) {
            return false;
        }
        Driver.RunFrames(1);
    }
    return true;
}

} // namespace tintrove
