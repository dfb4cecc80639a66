// The headless front end: the real game, composed by the app object, run
// without a window. The tools, the benchmarks and the tests drive a level
// through it exactly as a player would, with swipes on a virtual portrait
// screen through the same input path a touch takes.
#pragma once

#include "app/GameApp.h"
#include "content/GameScene.h"
#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/math/Vec.h"
#include "platform/scene/Scene.h"
#include "solver/BoardModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class RingManager;
class RingsGridManager;
class SceneNode;
class SettingsStore;
enum class GameState : int32_t;

class HeadlessGame {
public:
    // The longest a run waits for the board to rest or the level to end, in
    // seconds of game time.
    static constexpr float MaxWaitSeconds = 30.0f;
    // A swipe drags this many screen pixels over this many frames.
    static constexpr float SwipePixels = 80.0f;
    static constexpr int SwipeFrames = 4;
    // The HUD's buttons a player undoes and resets with.
    static constexpr const char* UndoButton = "MainCanvas/InGameHUD/ResetPanel/Undo";
    static constexpr const char* ResetButton = "MainCanvas/InGameHUD/ResetPanel/Reset";
    static constexpr const char* RedoButton = "MainCanvas/InGameHUD/ResetPanel/Redo";
    static constexpr const char* HintButton = "MainCanvas/InGameHUD/ResetPanel/Hint";
    // Slices of background work per frame where a run wants its answers (a
    // replay, a screenshot): the hint and the board's chances.
    static constexpr int32_t AnsweringSlicesPerFrame = 8;

    // Builds the scene on a 1080 x 1920 screen, `fps` frames per second, with
    // the random sources seeded when a seed is given (unseeded, as in play,
    // when not).
    HeadlessGame(SettingsStore& store, const GameData& data, int fps = 60,
                 std::optional<uint64_t> seed = std::nullopt);
    // The same with the sounds given: a run that plays them makes them ahead,
    // and a test can see which were made.
    HeadlessGame(SettingsStore& store, const GameData& data, const SoundBank& sounds, int fps,
                 std::optional<uint64_t> seed);

    Scene& GetScene() { return App.GetScene(); }
    const Scene& GetScene() const { return App.GetScene(); }
    HeadlessDriver& GetDriver() { return Driver; }
    const GameSceneRefs& GetRefs() const { return App.GetRefs(); }
    RingsGridManager* GetBoard() const;
    GameState GetState() const;

    // Sends "Goto InGame" and runs until the camera has eased into its framing.
    void StartLevel();
    // Opens a share code as the player does and, unless it is refused, runs
    // until the camera has eased into framing its level; its moves then play
    // back as frames run.
    bool OpenShareCode(std::string_view code);
    // Press at the cell's projected point, drag in `screenDirection` (screen
    // pixels, y up) over SwipeFrames frames, release.
    void Swipe(int32_t x, int32_t y, Vec2 screenDirection);
    // The swipe that makes a move of the rules model.
    void SwipeMove(const ModelMove& move);
    // A press at `from`, dragged to `to` over `frames` frames and released, one
    // frame each, as the mouse gives it.
    void Drag(Vec2 from, Vec2 to, int frames);
    // Where a UI node's pivot shows on the screen (pixels, y up); nullopt when
    // it is not on the main canvas.
    std::optional<Vec2> ScreenPointOf(const SceneNode& uiNode) const;
    // A press and a release on the shown UI node at `path` (UndoButton, say);
    // false when it is not shown.
    bool Tap(const std::string& path);
    // The player taps the HUD's undo, reset or redo button.
    void Undo();
    void Reset();
    void Redo();
    // The player taps the hint button, waits for the hand and swipes the move
    // it shows; false, with nothing played, when the hint shows none.
    bool PlayHint();
    // Runs until the board rests and the analysis has answered for it; false
    // when that does not happen within MaxWaitSeconds of game time.
    bool RunUntilAnswered();
    void RunSeconds(float seconds) { Driver.RunSeconds(seconds); }

    // The whole board is idle and no undo or reset is pending.
    bool IsBoardAtRest() const;
    // Runs frames until `done` holds or MaxWaitSeconds of game time pass;
    // returns whether it holds.
    bool RunUntil(const std::function<bool()>& done);
    // Runs until the board has been at rest through one whole frame: a board
    // that has only just come to rest may still start a merge, send rings back
    // or collect a stack in its next step. False when that does not happen
    // within MaxWaitSeconds of game time.
    bool RunUntilRest();
    // Every list a ring can be in: each cell's stack, row by row, then each
    // destination's collected rings.
    std::vector<const std::vector<Ref<RingManager>>*> GetRingLists() const;
    // No ring is in motion: neither on the board nor on its way into a destination.
    bool AreAllRingsIdle() const;
    // What a settled replay or screenshot waits for after each action: the
    // board at rest and no ring in motion through one whole frame, or the
    // level won (its end runs on a clock of its own). Returns whether that
    // came within MaxWaitSeconds of game time.
    bool RunUntilSettled();
    // The player closes the rules popup, waiting for it first when the level
    // start is about to open it.
    void CloseRulesPopup();
    // The rules popup is open or opening, or the level start is about to open
    // it: the board would not take a swipe.
    bool IsRulesPopupInTheWay() const;
    // After a win: runs until the level-complete screen has stored what it
    // awards (its buttons turn usable then) and no coin is still flying to the
    // balance; returns whether that came within MaxWaitSeconds.
    bool RunUntilLevelEndStored();

private:
    void SettleCamera();
    // Runs until a tap at the shown button at `path` reaches it (nothing
    // closing lies over it); false when that does not happen in time.
    bool WaitUntilTappable(const std::string& path);

    GameApp App;
    HeadlessDriver Driver;
};

} // namespace tintrove
