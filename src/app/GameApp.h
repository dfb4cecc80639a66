// The one composition root: the app object that composes the game for every
// front end (the desktop window, the browser page, the headless run). It takes
// the store and the services a front end supplies (platform/FrontEnd.h),
// builds the game scene from the level data and the sounds, opens a share code
// in the first frame and runs the frames of the front end's loop.
#pragma once

#include "content/GameScene.h"
#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "platform/FrontEnd.h"
#include "platform/scene/Scene.h"
#include "platform/services/ThreadBackgroundWork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

class SettingsStore;

class GameApp {
public:
    // Makes the scene on `store` with the front end's services; the random
    // sources are seeded when a seed is given (unseeded, as in play, when not).
    // The scene is empty until Build.
    GameApp(SettingsStore& store, FrontEndServices services,
            std::optional<uint64_t> seed = std::nullopt);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    // Lets go of the sound device and stops the background worker before the
    // scene goes.
    ~GameApp();

    Scene& GetScene() { return GameScene; }
    const Scene& GetScene() const { return GameScene; }
    const GameSceneRefs& GetRefs() const { return Refs; }

    // Builds the game scene, once the front end has sized the screen; the flow
    // graph starts at the main menu.
    void Build(const GameData& data, const SoundBank& sounds);
    // Opens `code` (a share code) in the next frame, once every component has
    // started, so its rules popup names the colours. `opened`, if given, hears
    // whether it played.
    void OpenShareCodeAtStart(std::string code, std::function<void(bool opened)> opened = {});
    // One turn of the front end's loop: its input, one frame, its drawing.
    // False once the front end says the game is over.
    bool RunFrame(FrontEnd& frontEnd) { return RunFrontEndFrame(frontEnd, GameScene); }

    // Why the share code a game is started with (a code, or a link holding
    // one) cannot be played, as one line ("NAME: share code refused: WHY");
    // nullopt when it can. The code itself is SharedLevelManager::FindCodeIn.
    static std::optional<std::string> RefuseStartCode(std::string_view codeOrLink);

private:
    Scene GameScene;
    // Destroyed before the scene, after the scene has let go of it.
    std::unique_ptr<ThreadBackgroundWork> Worker;
    GameSceneRefs Refs;
};

} // namespace tintrove
