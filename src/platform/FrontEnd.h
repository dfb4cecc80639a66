// What a front end (desktop window, browser page, headless driver) provides to
// run the game: the services in FrontEndServices, handed to the app object
// before the scene is built, and the main loop, which each frame delivers
// input, runs one frame of the scene and draws.
#pragma once

#include "platform/base/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Haptics.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tintrove {

// Where the game's background work (the hint's search, the board's chances) runs.
enum class BackgroundWorkPlace {
    // Slices of the scene's SlicedBackgroundWork, which the front end runs
    // between frames (a page has no threads; a headless driver runs a number
    // of slices each frame).
    BetweenFrames,
    // A worker thread the app owns, stopped before the scene goes.
    WorkerThread,
};

// Everything a front end supplies before the game is built, besides the
// SettingsStore that survives the program (a file, browser storage, memory
// in the tools), which the app takes as its own argument. Every field has a
// default that suits a front end without that service.
struct FrontEndServices {
    // The screen's first size in pixels; 0 x 0 leaves it to the front end,
    // which sizes the screen (Scene::GetScreen().Resize) before the scene is
    // built and keeps it current on resize.
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    // The screen's dots per inch; 0 keeps the screen's own.
    float ScreenDpi = 0.0f;
    // Where share codes are pasted from; none pastes nothing.
    std::unique_ptr<Clipboard> PasteBoard;
    // Vibration; none keeps the scene's silent haptics.
    std::unique_ptr<Haptics> Vibration;
    // The sound device, kept by the front end for as long as the app; none
    // plays silently. The clips it is asked to play are made when first
    // needed: the front end makes them ahead with an AudioSynthesisQueue (on
    // a worker thread, or a budget each frame where there are no threads) and
    // starts a play once its clip is ready.
    AudioOutput* Sound = nullptr;
    BackgroundWorkPlace Work = BackgroundWorkPlace::BetweenFrames;
    // Hears every error line of the log as it is written (a terminal).
    std::function<void(const LogLine&)> ErrorEcho;
    // The ads simulator shows its placeholder fill.
    bool AdsFill = false;
};

// The main loop is the front end's. It implements the two steps below, and
// fills the keys pressed each frame where there is a keyboard (PointerInput).
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Fills this frame's pointer state and the real seconds since the last
    // frame; false once the player has closed the game.
    virtual bool PollFrame(PointerInput& input, float& realDelta) = 0;
    // Draws the scene as it stands after the frame; never changes it.
    virtual void Present(const Scene& scene) = 0;
};

// One turn of the main loop in the frame order the engine fixes: input, the
// scene's frame, drawing. False once the front end says the game is over.
inline bool RunFrontEndFrame(FrontEnd& frontEnd, Scene& scene) {
    PointerInput input;
    float realDelta = 0.0f;
    if (!frontEnd.PollFrame(input, realDelta)) {
        return false;
    }
    scene.RunFrame(input, realDelta);
    frontEnd.Present(scene);
    return true;
}

} // namespace tintrove
