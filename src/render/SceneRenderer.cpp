/*
 * Draws one frame of a scene into the bound framebuffer. Initialise has to succeed with the GL
 * context current; until then Render does no more than clear. Render takes its look from the main
 * camera's node and has CollectWorldUi sort the scene's UI into three lists. It then draws the
 * table, the meshes, the world UI, the contact shading and the on-top UI against one depth buffer,
 * with the canvases last. Without a camera just the canvases are drawn over the background.
 */
#include "render/SceneRenderer.h"

#include "platform/assets/AssetFiles.h"
#include "platform/math/Ray.h"
#include "platform/parts/Camera.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawOnTop.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRect.h"
#include "render/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unistd.h>
#include <utility>

namespace tintrove {

namespace {

constexpr const char* FontFileName = "DejaVuSans-Bold.ttf";

std::string ExecutableFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink writes no terminator, so the path is built from the returned length; a failure
    // gives an empty folder.
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string SceneRenderer::FindDefaultFont() {
    const std::string beside = JoinPath(ExecutableFolder(), FontFileName);
    if (FileExists(beside)) {
        return beside;
    }
#ifdef TINTROVE_FONT_FILE
    if (FileExists(TINTROVE_FONT_FILE)) {
        return TINTROVE_FONT_FILE;
    }
#endif
    // Returned even when neither file exists, so a result is no proof that the font is there.
    return beside;
}

// UI that stands in the world: the topmost UI nodes outside every canvas.
void SceneRenderer::CollectWorldUi(const SceneNode& node, bool parentIsUi) {
    // An inactive node cuts off its whole subtree.
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    // The walk stops at a canvas, so UI below it is not listed as world UI, nor is a canvas nested
    // inside it listed again.
    if (const auto* canvas = node.GetComponent<Canvas>()) {
        Canvases.push_back(canvas);
        return;
    }
    const bool isUi = node.GetComponent<UIRect>() != nullptr;
    // Only the topmost UI node of a branch is listed, and it alone decides the list: a UIDrawOnTop
    // further down has no effect here.
    if (isUi && !parentIsUi) {
        (node.GetComponent<UIDrawOnTop>() != nullptr ? OnTopUi : WorldUi).push_back(&node);
        return;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        CollectWorldUi(node.GetChild(i), isUi);
    }
}

bool SceneRenderer::Initialise(FontBake font, std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "no OpenGL ES context is current";
        return false;
    }
    // The chain stops at the first part that fails, so the error is that part's, and Ready is not
    // set.
    if (!Font.Load(std::move(font), error) || !Meshes.Initialise(error) || !Ui.Initialise(error) ||
        !Smoothing.Initialise(error)) {
        return false;
    }
    Ready = true;
    return true;
}

void SceneRenderer::Render(const Scene& scene, int width, int height) {
    Stats = {};
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Camera* camera = Camera::FindMain(scene);
    const Environment* found =
        camera != nullptr ? camera->GetNode().GetComponent<Environment>() : nullptr;
    const Environment& environment = found != nullptr ? *found : Plain;
    const ColorSymbols* symbols =
        camera != nullptr ? camera->GetNode().GetComponent<ColorSymbols>() : nullptr;
    const ColorRGBA background = environment.Background;
    const bool smoothing = Ready && SmoothEdges;
    if (smoothing) {
        Smoothing.Begin(width, height);
    }
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    // The depth mask also governs glClear: with writes off, the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!Ready) {
        return;
    }
    // Comes before the frame's first texture lookup, so that what is used now is stamped with the
    // new frame number.
    Textures.NextFrame();
    Ui.NextFrame();
    // Symbols are drawn only while shown and while their sheet can be.
    SymbolSheet sheet;
    if (symbols != nullptr && symbols->Shown && symbols->IsEnabled()) {
        const TextureView view = Textures.Get(symbols->Sheet);
        // A sheet of 4 columns and 2 rows has cells of 0.25 x 0.5; the floor of 1 avoids a
        // division by zero.
        sheet = {view.Texture, 1.0f / static_cast<float>(std::max(symbols->Columns, 1)),
                 1.0f / static_cast<float>(std::max(symbols->Rows, 1)), symbols->EdgeWidth};
    }
    if (sheet.Texture == 0) {
        symbols = nullptr;
    }
    Ui.SetColorSymbols(symbols, sheet);
    Meshes.ResetDrawCalls();
    Ui.ResetDrawCalls();
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    WorldUi.clear();
    OnTopUi.clear();
    Canvases.clear();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        CollectWorldUi(scene.GetRoot(i), false);
    }
    if (camera != nullptr) {
        const Mat4 viewProjection = camera->GetProjection() * camera->GetWorldToCamera();
        const Vec3 eye = camera->GetNode().GetPosition();
        // The table is brightest where the view's centre meets it.
        Vec3 centre;
        const Ray ray = camera->ScreenPointToRay(
            {camera->GetPixelWidth() * 0.5f, camera->GetPixelHeight() * 0.5f, 0.0f});
        // Only a ray that clearly points down is followed to height 0, which also keeps the
        // divisor away from zero. From height 10 with a direction y of -0.5 it runs 20 units.
        if (ray.Direction.y < -1e-4f) {
            centre = ray.Origin + ray.Direction * (-ray.Origin.y / ray.Direction.y);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        const float halfView = std::tan(camera->FieldOfView * 0.5f * 0.017453292f);
        // The last value is the pixels covered by one unit at distance 1: for a height of 1080 and
        // a 60 degree field of view, 540 / 0.577, about 935.
        const MeshPass::View view{eye, camera->GetNode().GetForward(),
                                  static_cast<float>(height) * 0.5f / std::max(halfView, 1e-4f)};
        Meshes.Collect(scene, scene.GetClock().GetTime(), environment, view, symbols);
        Meshes.DrawTable(viewProjection, environment, centre);
        Meshes.DrawMeshes(viewProjection, eye, environment.LightDirection, sheet);
        constexpr float NoFloor = -std::numeric_limits<float>::infinity();
        Ui.DrawWorld(WorldUi, viewProjection, true, NoFloor);
        // What follows blends over the scene, so it is drawn without leaving depth behind.
        glDepthMask(GL_FALSE);
        Meshes.DrawContacts(viewProjection);
        // The table stands at height 0.
        Ui.DrawWorld(OnTopUi, viewProjection, false, environment.ShowTable ? 0.0f : NoFloor);
        Stats.MeshInstances = Meshes.GetInstanceCount();
    }
    // In sort order, and in scene order among equals (an insertion sort, which
    // keeps equals in place and needs no buffer).
    for (size_t i = 1; i < Canvases.size(); ++i) {
        // The strict comparison stops at an equal: orders 2, 0, 0 become 0, 0, 2 with the two
        // zeros still in scene order.
        for (size_t j = i; j > 0 && Canvases[j - 1]->SortOrder > Canvases[j]->SortOrder; --j) {
            std::swap(Canvases[j - 1], Canvases[j]);
        }
    }
    for (const Canvas* canvas : Canvases) {
        Ui.DrawCanvas(*canvas, width, height);
    }
    glDepthMask(GL_TRUE);
    Stats.DrawCalls = Meshes.GetDrawCalls() + Ui.GetDrawCalls();
    // Finishing after the canvases puts them under the edge filter too.
    if (smoothing) {
        Smoothing.Finish();
        ++Stats.DrawCalls;
    }
}

} // namespace tintrove
