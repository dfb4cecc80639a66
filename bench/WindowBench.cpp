// The desktop window's frame on the machine's GL, as a player's window draws
// it: a 540 x 960 GL ES 3 window (no multisampling on a software rasteriser,
// the edges smoothed over the finished frame instead), a board of the given
// size, one frame of the game, the draw and the swap. It needs a display: run
// it under xvfb-run where there is none; without one it is skipped.
#include "BenchLevels.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "render/GlApi.h"
#include "render/GlCapabilities.h"
#include "render/SceneRenderer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <string>

namespace tintrove {
namespace {

constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

void WindowFrame(benchmark::State& state) {
    if (glfwInit() != GLFW_TRUE) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_SAMPLES, 0);
    GLFWwindow* window = glfwCreateWindow(Width, Height, "Tintrove bench", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        state.SkipWithError("no GL ES 3 window");
        return;
    }
    glfwMakeContextCurrent(window);
    // As fast as it can draw, not at the display's pace.
    glfwSwapInterval(0);
    {
        SceneRenderer renderer;
        const bool software = IsSoftwareRasteriser();
        renderer.SetEdgeSmoothing(software);
        std::string error;
        if (!renderer.Initialise(SceneRenderer::FindDefaultFont(), error)) {
            state.SkipWithError(error.c_str());
        } else {
            MemorySettingsStore store;
            store.SetInt(std::string(Constants::PPNUXFinished), 1);
            const GameData data =
                SingleLevelGameData(FindDataFolder(), "bench",
                                    benchlevels::FullBoard(static_cast<int32_t>(state.range(0))));
            HeadlessGame game(store, data, 60, 1);
            game.GetScene().GetScreen().Resize(Width, Height);
            game.StartLevel();
            for (auto _ : state) {
                game.GetDriver().RunFrames(1);
                renderer.Render(game.GetScene(), Width, Height);
                glfwSwapBuffers(window);
                glfwPollEvents();
            }
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
            state.counters["smoothing"] = software ? 1.0 : 0.0;
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
}
BENCHMARK(WindowFrame)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tintrove
