// Composes the game: the scene on the front end's store, its services set in
// the order the components expect them (all before the scene is built), the
// scene built, and a share code opened in the first frame.
#include "app/GameApp.h"

#include "app/ShareCodeAtStart.h"
#include "core/LevelShareCode.h"
#include "flow/SharedLevelManager.h"

#include <utility>

namespace tintrove {

// Applies the front end's services to a scene that has no components yet. A null pointer, a size
// or DPI that is not positive, or an absent echo leaves the scene's own setting alone.
GameApp::GameApp(SettingsStore& store, FrontEndServices services, std::optional<uint64_t> seed)
    : GameScene(store) {
    if (seed) {
        // One seed feeds both the scene's random source and the audio variation, so both start
        // from a known state.
        GameScene.GetRandom().Seed(*seed);
        GameScene.GetAudio().GetVariation().Seed(*seed);
    }
    if (services.ErrorEcho) {
        // The echo is moved into the callback, which outlives `services`; lines below or beside
        // Error are not passed on.
        GameScene.GetLog().SetEcho([echo = std::move(services.ErrorEcho)](const LogLine& line) {
            if (line.Level == LogLevel::Error) {
                echo(line);
            }
        });
    }
    GameScene.GetAds().SetFill(services.AdsFill);
    if (services.Sound != nullptr) {
        GameScene.GetAudio().SetOutput(services.Sound);
    }
    if (services.ScreenDpi > 0.0f) {
        GameScene.GetScreen().Dpi = services.ScreenDpi;
    }
    // Both sides must be positive: 1280 by 0 changes nothing.
    if (services.ScreenWidth > 0 && services.ScreenHeight > 0) {
        GameScene.GetScreen().Resize(services.ScreenWidth, services.ScreenHeight);
    }
    if (services.PasteBoard != nullptr) {
        GameScene.SetClipboard(std::move(services.PasteBoard));
    }
    if (services.Vibration != nullptr) {
        GameScene.SetHaptics(std::move(services.Vibration));
    }
    if (services.Work == BackgroundWorkPlace::WorkerThread) {
        Worker = std::make_unique<ThreadBackgroundWork>(GameScene.GetMainThreadQueue());
        // The scene gets a bare pointer while `Worker` keeps ownership, so the destructor must
        // clear it.
        GameScene.SetBackgroundWork(Worker.get());
    }
}

// This body runs before any member is destroyed. Members then go in reverse order, `Worker` before
// `GameScene`, so the scene must drop its pointer here first.
GameApp::~GameApp() {
    GameScene.GetAudio().SetOutput(nullptr);
    GameScene.SetBackgroundWork(nullptr);
}

void GameApp::Build(const GameData& data, const SoundBank& sounds) {
    Refs = BuildGameScene(GameScene, data, sounds);
}

// Uses `Refs.SharedLevels`, which `Build` fills, so `Build` has to come first.
void GameApp::OpenShareCodeAtStart(std::string code, std::function<void(bool opened)> opened) {
    OpenShareCodeInNextFrame(GameScene, Refs.SharedLevels, std::move(code), std::move(opened));
}

std::optional<std::string> GameApp::RefuseStartCode(std::string_view codeOrLink) {
    const std::string_view code = SharedLevelManager::FindCodeIn(codeOrLink);
    // Only reads the code, with no scene needed; an empty `Level` means refusal, with the reason
    // in `Error`.
    if (const ShareCodeReading read = LevelShareCode::Read(code); !read.Level) {
        return LevelShareCode::NameInMessages(code) + ": share code refused: " + read.Error;
    }
    return std::nullopt;
}

} // namespace tintrove
