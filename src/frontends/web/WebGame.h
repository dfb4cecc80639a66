// The browser front end: a WebGL 2 context on the page's canvas at the
// device's resolution, the first finger (or the mouse) as the pointer, Web
// Audio through OpenAL, settings in browser storage and vibration. The
// browser's animation frames drive the main loop; a page in the background
// pauses the game and its sound.
#pragma once

#include "app/GameApp.h"
#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "frontends/common/MousePointerMapper.h"
#include "frontends/common/OpenAlOutput.h"
#include "frontends/common/TouchPointerMapper.h"
#include "frontends/web/BrowserSettingsStore.h"
#include "frontends/web/WebLocalStorage.h"
#include "platform/FrontEnd.h"
#include "render/SceneRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace tintrove {

class WebGame final : public FrontEnd {
public:
    WebGame() = default;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame() override;

    // Builds the game from the data the page placed in `dataFolder` and the
    // font at `fontPath`. False when it cannot run; the page then says why.
    bool Start(const std::string& dataFolder, const std::string& fontPath);
    // One animation frame of the browser.
    void Frame();
    // For the page's tests: what `tintrove replay` prints; where a UI element
    // ({"x","y","text"}) or a board cell ({"x","y"}) shows, in CSS pixels from
    // the page's top left, or null.
    std::string StateJson();
    std::string UiSpotJson(const std::string& path) const;
    std::string CellSpotJson(int32_t x, int32_t y) const;

    bool PollFrame(PointerInput& input, float& realDelta) override;
    void Present(const Scene& scene) override;

private:
    bool CreateContext();
    bool CreateRenderer();
    void RegisterCallbacks();
    void ResizeCanvas();
    void ReportSaving();
    void OpenLinkedShareCode();
    void SetHidden(bool hidden);
    std::string CssPointJson(Vec2 pixels) const;

    // The page's event handlers.
    struct Callbacks;
    friend struct Callbacks;

    WebLocalStorage Storage;
    BrowserSettingsStore Store{Storage};
    GameData Data;
    std::string FontPath;
    std::unique_ptr<SceneRenderer> Renderer;
    std::unique_ptr<OpenAlOutput> Audio;
    // The page has no threads: with a sound device, the clips are made a few
    // milliseconds per frame, each play waiting for its clip to be ready.
    SoundBank Sounds = SoundBank::Create();
    AudioSynthesisQueue SoundMaking;
    bool SoundsReady = true;
    std::unique_ptr<GameApp> App;
    TouchPointerMapper Touches;
    MousePointerMapper Mouse;
    intptr_t Context = 0;
    int32_t Width = 1;
    int32_t Height = 1;
    Vec2 CssSize{1.0f, 1.0f};
    double LastTime = 0.0;
    bool Resized = true;
    bool Hidden = false;
    bool ContextLost = false;
    bool BackPressed = false;
    std::vector<KeyPress> Keys;
    bool CanvasShown = false;
    bool SavingReported = false;
    bool AskedToKeepAwake = false;
};

} // namespace tintrove
