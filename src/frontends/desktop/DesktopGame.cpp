/*
 * Runs the desktop game from its start-up checks to its exit code. RunDesktopGame checks the data,
 * the share code and the settings folder before it opens a window, then starts the sound device
 * and the renderer side by side. DesktopFrontEnd gathers GLFW events into the frame's input in
 * PollFrame and draws in Present, while the app drives both through RunFrame. A worker thread
 * makes the sound clips in the meantime. Teardown order matters: the app and renderer end before
 * the window, and the window before GLFW.
 */
#include "frontends/desktop/DesktopGame.h"

#include "app/GameApp.h"
#include "board/RingsGridAnalysisManager.h"
#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "flow/SharedLevelManager.h"
#include "frontends/common/MousePointerMapper.h"
#include "frontends/common/OpenAlOutput.h"
#include "frontends/desktop/DataDirectory.h"
#include "frontends/desktop/FirstFrameAssets.h"
#include "frontends/desktop/GameWindow.h"
#include "frontends/desktop/QuietAudioLibraries.h"
#include "platform/FrontEnd.h"
#include "platform/assets/AssetFiles.h"
#include "platform/services/Ads.h"
#include "platform/storage/FileSettingsStore.h"
#include "render/GlApi.h"
#include "render/SceneRenderer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tintrove {

namespace {

// The longest wait, in milliseconds, given to the settings store when it opens.
constexpr std::chrono::milliseconds OwnerWait(2000);

// Joins the GLFW window to the app's frame loop. Callbacks only record what happened, and
// PollFrame hands it over once per frame. The window, renderer, audio output and scene are
// borrowed and must outlive this object.
class DesktopFrontEnd final : public FrontEnd {
public:
    DesktopFrontEnd(GLFWwindow* window, SceneRenderer& renderer, OpenAlOutput* audio, Scene& scene)
        : Window(window), Renderer(renderer), Audio(audio), GameScene(scene) {
        // The callbacks find this object through the window's user pointer, so it is set before
        // they are installed. The object must stay at this address while events are polled.
        glfwSetWindowUserPointer(window, this);
        glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
            Self(w).Mouse.OnMove({static_cast<float>(x), static_cast<float>(y)});
        });
        glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
            if (button == GLFW_MOUSE_BUTTON_LEFT) {
                Self(w).Mouse.OnButton(action == GLFW_PRESS);
            }
        });
        glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
            if (focused == GLFW_FALSE) {
                Self(w).Mouse.OnLost();
            }
        });
        glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
            // Latched until the next PollFrame, so an Escape pressed and released between two
            // frames still counts. Key repeats do not raise it again.
            if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
                Self(w).BackPressed = true;
            }
            // Repeats count as well, so a held letter key keeps producing presses.
            if (action == GLFW_PRESS || action == GLFW_REPEAT) {
                if (const char32_t letter = KeyLetter(key, scancode)) {
                    Self(w).Keys.push_back(
                        {letter, (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0,
                         (mods & GLFW_MOD_SHIFT) != 0, (mods & GLFW_MOD_ALT) != 0});
                }
            }
        });
        // The first frame's delta counts from here. Building the app falls inside it, and the
        // clamp in PollFrame limits what the game sees of that.
        LastTime = glfwGetTime();
        UpdateSizes();
    }

    bool PollFrame(PointerInput& input, float& realDelta) override {
        // Runs the callbacks on this thread, so the mouse, back and key state read below needs no
        // lock.
        glfwPollEvents();
        if (glfwWindowShouldClose(Window) == GLFW_TRUE) {
            return false;
        }
        UpdateSizes();
        input = Mouse.NextFrame();
        // The mapper's result replaced the whole input above, so the back key and the letters have
        // to be added after it.
        input.BackButtonDown = BackPressed;
        BackPressed = false;
        // Hands over the letters gathered since the last frame. The clear then drops whatever the
        // swap brought back, so no press is delivered twice.
        input.KeysPressed.swap(Keys);
        Keys.clear();
        const double now = glfwGetTime();
        // A long stall (a dragged window, a debugger) counts as one slow frame.
        realDelta = static_cast<float>(std::clamp(now - LastTime, 0.0, 0.1));
        // The unclamped time is kept, so a stall is dropped and not made up later: after 3 s the
        // game gets one step of 0.1 s and then goes on normally.
        LastTime = now;
        return true;
    }

    void Present(const Scene& scene) override {
        Renderer.Render(scene, FramebufferWidth, FramebufferHeight);
        glfwSwapBuffers(Window);
        // Runs after the frame's game logic, so volumes and waiting sounds follow the state just
        // drawn. The pointer is null when the game plays silently.
        if (Audio != nullptr) {
            Audio->Update();
        }
    }

private:
    static DesktopFrontEnd& Self(GLFWwindow* window) {
        return *static_cast<DesktopFrontEnd*>(glfwGetWindowUserPointer(window));
    }

    // The capital letter a letter key prints in the keyboard's layout, or 0.
    static char32_t KeyLetter(int key, int scancode) {
        // The layout's name comes first: on a French keyboard the key GLFW calls Q prints "a", so
        // the result is 'A'. A name of one byte that is no letter, such as ";", gives 0.
        const char* name = glfwGetKeyName(key, scancode);
        if (name != nullptr && name[0] != '\0' && name[1] == '\0') {
            const char c = name[0];
            if (c >= 'a' && c <= 'z') {
                return static_cast<char32_t>(c - 'a' + 'A');
            }
            if (c >= 'A' && c <= 'Z') {
                return static_cast<char32_t>(c);
            }
            return 0;
        }
        // Reached when the key has no name or one of several bytes, such as a Cyrillic letter in
        // UTF-8. The key's position decides then, as GLFW's codes for A to Z equal the ASCII
        // capitals.
        return key >= GLFW_KEY_A && key <= GLFW_KEY_Z ? static_cast<char32_t>(key) : 0;
    }

    void UpdateSizes() {
        int windowWidth = 0;
        int windowHeight = 0;
        glfwGetWindowSize(Window, &windowWidth, &windowHeight);
        glfwGetFramebufferSize(Window, &FramebufferWidth, &FramebufferHeight);
        // A minimised or tiny window still has a 1 x 1 screen to lay out on.
        FramebufferWidth = std::max(FramebufferWidth, 1);
        FramebufferHeight = std::max(FramebufferHeight, 1);
        // Both sizes are kept at 1 or more, and the mapper gets the same framebuffer size the
        // screen and renderer use, so a pointer position matches what is drawn.
        Mouse.SetSizes(
            {static_cast<float>(std::max(windowWidth, 1)),
             static_cast<float>(std::max(windowHeight, 1))},
            {static_cast<float>(FramebufferWidth), static_cast<float>(FramebufferHeight)});
        Screen& screen = GameScene.GetScreen();
        // Resized only on a change, so an unchanged window does not trigger a resize each frame.
        if (screen.Width != FramebufferWidth || screen.Height != FramebufferHeight) {
            screen.Resize(FramebufferWidth, FramebufferHeight);
        }
    }

    GLFWwindow* Window;
    SceneRenderer& Renderer;
    OpenAlOutput* Audio;
    Scene& GameScene;
    MousePointerMapper Mouse;
    bool BackPressed = false;
    std::vector<KeyPress> Keys;
    double LastTime = 0.0;
    int FramebufferWidth = 1;
    int FramebufferHeight = 1;
};

// The system clipboard, read and written through the window.
class WindowClipboard final : public Clipboard {
public:
    explicit WindowClipboard(GLFWwindow* window) : Window(window) {}
    std::string GetText() override {
        const char* text = glfwGetClipboardString(Window);
        // GLFW owns the returned text and may free it at a later call, so it is copied at once.
        // Null, for an empty clipboard or one holding no text, becomes an empty string.
        return text != nullptr ? text : "";
    }
    bool Copy(const std::string& text, const std::string& /*what*/) override {
        glfwSetClipboardString(Window, text.c_str());
        return true;
    }

private:
    GLFWwindow* Window;
};

// Makes the sound bank's clips on a worker thread while the window opens and
// the game starts; a play that comes first waits for its clip. Stops between
// two synthesis steps when the game ends before it is done.
class SoundWorker {
public:
    explicit SoundWorker(const SoundBank& bank)
        : Queue(bank.AllClips()), Thread([this] { Queue.RunAll(&StopRequested); }) {}
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;
    ~SoundWorker() {
        // Raised before the join; otherwise closing the game would wait for the whole queue to be
        // made.
        StopRequested = true;
        Thread.join();
    }

private:
    AudioSynthesisQueue Queue;
    std::atomic<bool> StopRequested{false};
    // Declared last so that the queue and the stop flag exist before the thread starts using them.
    std::thread Thread;
};

} // namespace

// Returns 2 when the data, share code or settings folder is unusable, 1 when the window or
// renderer fails, and 0 after a normal run. Checks that need no display come first, so they report
// even without one.
int RunDesktopGame(const DesktopOptions& options, std::ostream& err) {
    // Before any other thread starts: the sound device opens on one.
    QuietAudioLibraries();
    const std::string dataFolder = FindDataFolder();
    if (dataFolder.empty()) {
        err << "tintrove: no game data found (set TINTROVE_DATA to the game's data folder)\n";
        return 2;
    }
    const GameData data = LoadGameData(dataFolder);
    if (!data.Errors.empty()) {
        err << "tintrove: " << data.Errors.front() << '\n';
        return 2;
    }
    const std::string_view shareCode = SharedLevelManager::FindCodeIn(options.ShareCode);
    // A code is checked only when one was given, and refused before any window appears.
    if (!options.ShareCode.empty()) {
        if (const std::optional<std::string> refused = GameApp::RefuseStartCode(shareCode)) {
            err << "tintrove: --code: " << *refused << '\n';
            return 2;
        }
    }
    std::string error;
    const std::string dataDirectory = ResolveDataDirectory(
        options.DataDirectory, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (dataDirectory.empty()) {
        err << "tintrove: " << error << '\n';
        return 2;
    }
    FileSettingsStore store(SettingsFileIn(dataDirectory));
    // A game closed a moment ago may still be letting go of the folder.
    const FileSettingsStore::OpenResult opened = store.Open(OwnerWait);
    // Not fatal: the problem is printed and the game goes on with the same store.
    if (opened.Problem) {
        err << "tintrove: " << opened.Message << '\n';
    }

    glfwSetErrorCallback(nullptr);
    if (glfwInit() != GLFW_TRUE) {
        err << "tintrove: cannot open a window: no display (set DISPLAY, or run under "
               "xvfb-run)\n";
        return 1;
    }
    // Made on other threads while the window opens.
    FirstFrameAssets assets;
    GameWindow gameWindow = OpenGameWindow(error);
    if (gameWindow.Window == nullptr) {
        glfwTerminate();
        err << "tintrove: " << error << '\n';
        return 1;
    }
    GLFWwindow* window = gameWindow.Window.get();
    const bool softwareGl = gameWindow.SoftwareGl;

    // The sound device opens while the renderer starts. With one, the clips
    // are made on a worker; without one nothing is made.
    std::string warning;
    // The task writes to `warning` by reference, so the string must not be read until the future
    // has been collected.
    std::future<std::unique_ptr<OpenAlOutput>> audioOpening =
        std::async(std::launch::async, [&warning] { return OpenAlOutput::Open(warning); });
    const SoundBank sounds = SoundBank::Create();
    std::unique_ptr<OpenAlOutput> audio;
    // Declared after the audio output and outside the block below, so at return the worker is
    // joined first and the output closes after it, both once the app is gone.
    std::unique_ptr<SoundWorker> soundWorker;

    int result = 0;
    {
        // The inner block ends the app, the front end and the renderer while the window and its GL
        // context still exist.
        SceneRenderer renderer;
        renderer.SetEdgeSmoothing(softwareGl);
        const bool rendererReady = renderer.Initialise(assets.TakeFont(), error);
        // Collected before the renderer's result is examined, so the device's opening is finished
        // on the failing path too.
        audio = audioOpening.get();
        if (audio == nullptr) {
            err << "tintrove: " << warning << ": playing silently\n";
        } else {
            soundWorker = std::make_unique<SoundWorker>(sounds);
        }
        if (!rendererReady) {
            err << "tintrove: " << error << '\n';
            result = 1;
        } else {
            FrontEndServices services;
            float xScale = 1.0f;
            float yScale = 1.0f;
            glfwGetWindowContentScale(window, &xScale, &yScale);
            // 96 DPI stands for a scale of 1: a scale of 2 gives 192, and a scale below 1 still
            // gives 96.
            services.ScreenDpi = 96.0f * std::max(xScale, 1.0f);
            services.PasteBoard = std::make_unique<WindowClipboard>(window);
            services.Sound = audio.get();
            // The hint's search and the board's analysis run on a worker of
            // the app's.
            services.Work = BackgroundWorkPlace::WorkerThread;
            // Errors reach the terminal as they happen: a save that fails is
            // said there as well as on the screen.
            services.ErrorEcho = [&err](const LogLine& line) {
                err << "tintrove: " << line.Text << std::endl;
            };
            services.AdsFill = options.AdsDemo;
            GameApp app(store, std::move(services));
            // Made after the app because it holds the app's scene, and so destroyed before it.
            DesktopFrontEnd frontEnd(window, renderer, audio.get(), app.GetScene());
            // Build may use the sprites and meshes, so their thread has to be done first.
            assets.WaitForArt();
            app.Build(data, sounds);
            // The analysis's worker has the cores beside the window's to help it.
            if (RingsGridAnalysisManager* searcher = app.GetRefs().Analysis.Get()) {
                // Half the hardware threads, from 1 to 4: 16 gives 4, 6 gives 3, and 1 gives 1. An
                // unknown count is reported as 0 and also gives 1.
                searcher->Limits.Threads = static_cast<int32_t>(
                    std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
            }
            if (!options.ShareCode.empty()) {
                app.OpenShareCodeAtStart(std::string(shareCode));
            }
            // Frames count from 1, so a limit of 3 stops after the third frame, while the default
            // of 0 matches none and leaves the end to the window.
            for (int frame = 1; app.RunFrame(frontEnd); ++frame) {
                if (frame == options.Frames) {
                    break;
                }
            }
        }
    }
    // The window is destroyed by hand because glfwTerminate must come after it; left to the end of
    // the function, its deleter would run on a library already shut down.
    gameWindow.Window.reset();
    glfwTerminate();
    return result;
}

} // namespace tintrove
