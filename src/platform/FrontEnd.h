// What a front end (desktop window, browser page) provides to run the game: it
// owns the main loop and, each frame, delivers input, runs one frame of the
// scene and draws. Everything else the game needs reaches it through Scene.
#pragma once

#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"

namespace tintrove {

// A front end supplies, before the scene is built:
//  - a SettingsStore that survives the program (file, browser storage), passed
//    to the Scene's constructor;
//  - the screen size in pixels (Scene::GetScreen().Resize), kept current on resize;
//  - optionally a Clipboard (Scene::SetClipboard) for pasting share codes;
//  - optionally an AudioOutput (Scene::GetAudio().SetOutput) and Haptics. The
//    clips it is asked to play are made when first needed: it makes them
//    ahead with an AudioSynthesisQueue (on a worker thread, or a budget each
//    frame where there are no threads) and starts a play once its clip is ready;
//  - where the game's background work runs: a worker of its own
//    (ThreadBackgroundWork, Scene::SetBackgroundWork), or, without threads,
//    slices of the scene's SlicedBackgroundWork run between frames;
//  - the keys pressed each frame, where there is a keyboard (PointerInput).
// and, every frame, implements the three steps below.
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
