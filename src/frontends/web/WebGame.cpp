// The browser front end's start, its page event handlers, the canvas sizing and
// the frame: input from the mappers, one frame of the scene, drawing, sound.
#include "frontends/web/WebGame.h"

#include "cli/GameStateJson.h"
#include "cli/JsonText.h"
#include "audio/SoundBank.h"
#include "flow/SharedLevelManager.h"
#include "frontends/web/ScreenSpots.h"
#include "frontends/web/WebHaptics.h"
#include "frontends/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

namespace tintrove {

namespace {

// The page cannot read the clipboard unasked: the player pastes into its
// prompt. What the game hands over goes to the clipboard where the browser
// lets it, and shows in a box to copy from.
class PageClipboard final : public Clipboard {
public:
    std::string GetText() override {
        return WebPage::AskToPaste("Paste a share code, or a link that holds one");
    }
    std::string AskForText(const std::string& what) override {
        return WebPage::AskToPaste("Paste " + what);
    }
    bool Copy(const std::string& text, const std::string& what) override {
        WebPage::OfferCopy(text, what);
        return true;
    }
};

constexpr const char* CanvasTarget = "#canvas";
// A frame after a long stall (a debugger, a busy phone) counts as one slow frame.
constexpr double MaxFrameSeconds = 0.1;
// The page has no threads: work off the frame (the hint's search) gets this
// much of each animation frame after the frame itself.
constexpr double BackgroundSecondsPerFrame = 0.005;

// Undo and redo (Z and Y with Control or Command), which the browser would
// otherwise take for its own.
bool IsGameShortcut(char32_t key) {
    return key == U'Z' || key == U'Y';
}

} // namespace

struct WebGame::Callbacks {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* self) {
        WebGame& game = *static_cast<WebGame*>(self);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (touch.isChanged == 0) {
                continue;
            }
            const Vec2 at{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
            const auto finger = static_cast<int32_t>(touch.identifier);
            switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                game.Touches.OnStart(finger, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                game.Touches.OnMove(finger, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                game.Touches.OnEnd(finger, at);
                break;
            default:
                game.Touches.OnCancel(finger, at);
                break;
            }
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            // Browsers let sound start only from a gesture such as this one.
            WebPage::SetAudioRunning(!game.Hidden);
        }
        // Handled here, so the page neither scrolls, zooms, refreshes nor
        // opens a menu under the finger, and makes no mouse events of it.
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* self) {
        WebGame& game = *static_cast<WebGame*>(self);
        // The canvas fills the page from its top left corner.
        game.Mouse.OnMove({static_cast<float>(event->clientX), static_cast<float>(event->clientY)});
        if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            game.Mouse.OnButton(true);
        } else if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) {
            game.Mouse.OnButton(false);
            WebPage::SetAudioRunning(!game.Hidden);
        }
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Key(int, const EmscriptenKeyboardEvent* event, void* self) {
        WebGame& game = *static_cast<WebGame*>(self);
        if (std::strcmp(event->key, "Escape") == 0) {
            game.BackPressed = true;
            return EM_TRUE;
        }
        // A letter as the layout prints it; the page's own shortcuts (copy,
        // reload, ...) are left to the browser unless the game takes them.
        const char c = event->key[0];
        if (event->key[1] != '\0' || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return EM_FALSE;
        }
        const KeyPress press{static_cast<char32_t>(c >= 'a' ? c - 'a' + 'A' : c),
                             event->ctrlKey != 0 || event->metaKey != 0, event->shiftKey != 0,
                             event->altKey != 0};
        game.Keys.push_back(press);
        return press.Command && IsGameShortcut(press.Key) ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Resize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebGame*>(self)->Resized = true;
        return EM_FALSE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        static_cast<WebGame*>(self)->SetHidden(event->hidden != 0);
        return EM_FALSE;
    }

    static EM_BOOL ContextLost(int, const void*, void* self) {
        static_cast<WebGame*>(self)->ContextLost = true;
        // Taken as handled, so the browser gives the context back when it can.
        return EM_TRUE;
    }

    static EM_BOOL ContextRestored(int, const void*, void* self) {
        WebGame& game = *static_cast<WebGame*>(self);
        // Every GL object went with the context, so the old renderer is let go
        // without deleting them (the browser would only complain of objects
        // it no longer knows), and a new one builds its own.
        static_cast<void>(game.Renderer.release());
        game.ContextLost = !game.CreateRenderer();
        game.Resized = true;
        // The page shows the canvas again once it has been drawn.
        game.CanvasShown = false;
        return EM_TRUE;
    }
};

WebGame::~WebGame() = default;

bool WebGame::Start(const std::string& dataFolder, const std::string& fontPath) {
    FontPath = fontPath;
    Data = LoadGameData(dataFolder);
    if (Data.Catalogue.LevelCount() == 0) {
        WebPage::Fail(
            "The game's levels could not be loaded: " +
            (Data.Errors.empty() ? std::string("the catalogue lists none") : Data.Errors.front()));
        return false;
    }
    if (!Data.Errors.empty()) {
        // The levels that did load can still be played.
        std::string text = "Some of the game's data is missing, so some levels are left out: " +
                           Data.Errors.front();
        if (Data.Errors.size() > 1) {
            text += " (and " + std::to_string(Data.Errors.size() - 1) + " more)";
        }
        WebPage::Notice("data", text);
    }

    using OpenStatus = BrowserSettingsStore::OpenStatus;
    const BrowserSettingsStore::OpenResult opened = Store.Open();
    switch (opened.Status) {
    case OpenStatus::RecoveredFromCorrupt:
        WebPage::Notice("settings", "Your saved progress was damaged and could not be read, so "
                                    "the game starts afresh. (" +
                                        opened.Message + ")");
        break;
    case OpenStatus::RepairedDamagedLines:
        WebPage::Notice("settings", "Part of your saved settings was damaged and is back to its "
                                    "defaults; the rest of your progress is kept. (" +
                                        opened.Message + ")");
        break;
    case OpenStatus::Unavailable:
        WebPage::Notice("storage", "Progress cannot be saved in this browser: " + opened.Message);
        break;
    case OpenStatus::Loaded:
    case OpenStatus::CreatedNew:
        break;
    }

    if (!CreateContext() || !CreateRenderer()) {
        return false;
    }

    std::string warning;
    Audio = OpenAlOutput::Open(warning);
    if (Audio == nullptr) {
        WebPage::Notice("sound", "Sound is off: this browser gives the page no audio, so the game "
                                 "plays silently.");
    }

    FrontEndServices services;
    services.Vibration = std::make_unique<WebHaptics>();
    services.PasteBoard = std::make_unique<PageClipboard>();
    // The page has no threads: background work runs after each frame.
    services.Work = BackgroundWorkPlace::BetweenFrames;
    services.Sound = Audio.get();
    App = std::make_unique<GameApp>(Store, std::move(services));
    if (Audio != nullptr) {
        SoundMaking = AudioSynthesisQueue(Sounds.AllClips());
        SoundsReady = false;
    }
    ResizeCanvas();
    App->Build(Data, Sounds);
    RegisterCallbacks();
    LastTime = emscripten_get_now();
    return true;
}

bool WebGame::CreateContext() {
    // The page made the canvas's context while the game downloaded (with
    // these settings, and multisampling only below two device pixels per CSS
    // pixel); this takes it over.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    // WebGL 2 itself has all the renderer uses; turning every extension on
    // would only cost time at the start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(CanvasTarget, &attributes);
    if (context <= 0) {
        WebPage::Fail("This game needs WebGL 2, and this browser (or its graphics driver) "
                      "does not offer it. Try an up-to-date browser, or turn on hardware "
                      "acceleration.");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    Context = context;
    return true;
}

bool WebGame::CreateRenderer() {
    auto renderer = std::make_unique<SceneRenderer>();
    std::string error;
    if (!renderer->Initialise(FontPath, error)) {
        WebPage::Fail("The game cannot draw: " + error);
        return false;
    }
    Renderer = std::move(renderer);
    return true;
}

void WebGame::RegisterCallbacks() {
    emscripten_set_touchstart_callback(CanvasTarget, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchmove_callback(CanvasTarget, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchend_callback(CanvasTarget, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_touchcancel_callback(CanvasTarget, this, EM_TRUE, Callbacks::Touch);
    emscripten_set_mousedown_callback(CanvasTarget, this, EM_TRUE, Callbacks::Mouse);
    // Followed over the whole window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                      Callbacks::Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    Callbacks::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                    Callbacks::Key);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   Callbacks::Resize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Callbacks::Visibility);
    emscripten_set_webglcontextlost_callback(CanvasTarget, this, EM_FALSE, Callbacks::ContextLost);
    emscripten_set_webglcontextrestored_callback(CanvasTarget, this, EM_FALSE,
                                                 Callbacks::ContextRestored);
}

void WebGame::ResizeCanvas() {
    Resized = false;
    const PageMetrics page = WebPage::ReadMetrics();
    Screen& screen = App->GetScene().GetScreen();
    ApplyPageMetrics(page, screen);
    if (screen.Width != Width || screen.Height != Height) {
        Width = screen.Width;
        Height = screen.Height;
        emscripten_set_canvas_element_size(CanvasTarget, Width, Height);
    }
    CssSize = page.CssSize;
    const Vec2 pixels{static_cast<float>(Width), static_cast<float>(Height)};
    Touches.SetSizes(CssSize, pixels);
    Mouse.SetSizes(CssSize, pixels);
}

void WebGame::SetHidden(bool hidden) {
    Hidden = hidden;
    WebPage::SetAudioRunning(!hidden);
    if (hidden) {
        Touches.OnLost();
        Mouse.OnLost();
    } else {
        // Time in the background is not game time.
        LastTime = emscripten_get_now();
        AskedToKeepAwake = false;
    }
}

void WebGame::ReportSaving() {
    // Only news: a store that never could write said so when it opened.
    const bool unsaved = Store.CanWrite() && Store.HasUnsavedChanges();
    if (unsaved != SavingReported) {
        SavingReported = unsaved;
        WebPage::Notice("saving",
                        unsaved ? "Your progress is not being saved right now: " + Store.LastError()
                                : std::string());
    }
}

void WebGame::Frame() {
    if (Hidden || ContextLost || App == nullptr) {
        return;
    }
    OpenLinkedShareCode();
    App->RunFrame(*this);
    App->GetScene().GetSlicedWork().RunFor(BackgroundSecondsPerFrame);
}

// A link to the game with a share code plays it, whether it opened the page
// or came while the game ran. It opens in the frame's own step, once the
// components have started: a link that opened the page would otherwise play
// before the colour names are read. The menu says why a code is refused; over
// any other screen the page says it.
void WebGame::OpenLinkedShareCode() {
    std::string code = WebPage::TakeShareCode();
    if (code.empty()) {
        return;
    }
    App->OpenShareCodeAtStart(std::move(code), [this](bool opened) {
        const SharedLevelManager* shared = App->GetRefs().SharedLevels.Get();
        const bool onMenu =
            App->GetScene().GetUIFlowGraph().GetCurrentNode() == FlowNodes::MainMenu;
        WebPage::Notice("code",
                        opened || onMenu || shared == nullptr
                            ? std::string()
                            : "This share code cannot be played: " + shared->GetLastRefusal());
    });
}

bool WebGame::PollFrame(PointerInput& input, float& realDelta) {
    if (Resized) {
        ResizeCanvas();
    }
    input = Touches.IsActive() ? Touches.NextFrame() : Mouse.NextFrame();
    input.BackButtonDown = BackPressed;
    BackPressed = false;
    input.KeysPressed.swap(Keys);
    Keys.clear();
    const double now = emscripten_get_now();
    realDelta = static_cast<float>(std::clamp((now - LastTime) / 1000.0, 0.0, MaxFrameSeconds));
    LastTime = now;
    return true;
}

void WebGame::Present(const Scene& scene) {
    Renderer->Render(scene, Width, Height);
    if (!SoundsReady) {
        SoundsReady = SoundMaking.RunFor(0.004);
    }
    if (Audio != nullptr) {
        Audio->Update();
    }
    ReportSaving();
    if (scene.GetScreen().NeverSleep && !AskedToKeepAwake) {
        AskedToKeepAwake = true;
        WebPage::KeepAwake();
    }
    if (!CanvasShown) {
        CanvasShown = true;
        WebPage::CanvasDrawn();
    }
}

std::string WebGame::StateJson() {
    return App != nullptr ? GameStateJson(App->GetScene(), App->GetRefs(), false)
                          : std::string("null");
}

std::string WebGame::CssPointJson(Vec2 pixels) const {
    const float x = pixels.x * CssSize.x / static_cast<float>(Width);
    const float y =
        (static_cast<float>(Height) - pixels.y) * CssSize.y / static_cast<float>(Height);
    return "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
}

std::string WebGame::UiSpotJson(const std::string& path) const {
    const std::optional<ScreenSpot> spot =
        App != nullptr ? FindUiSpot(App->GetScene(), path) : std::nullopt;
    return spot ? "{" + CssPointJson(spot->Point) + ",\"text\":" + JsonQuote(spot->Text) + "}"
                : std::string("null");
}

std::string WebGame::CellSpotJson(int32_t x, int32_t y) const {
    const std::optional<Vec2> spot =
        App != nullptr ? FindCellSpot(App->GetRefs(), x, y) : std::nullopt;
    return spot ? "{" + CssPointJson(*spot) + "}" : std::string("null");
}

} // namespace tintrove
