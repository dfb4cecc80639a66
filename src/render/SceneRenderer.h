// The forward renderer of a scene: the table, the lit meshes with their bend
// and jiggle, the particles, the UI standing in the world, contact shading,
// then every canvas on top. It reads the scene's parts and its environment
// and knows no game: what it draws and how it looks come as data.
#pragma once

#include "platform/parts/Environment.h"
#include "render/EdgeSmoothing.h"
#include "render/FontAtlas.h"
#include "render/MeshPass.h"
#include "render/TextureCache.h"
#include "render/UiPass.h"

#include <string>
#include <vector>

namespace tintrove {

class Camera;
class Canvas;
class Scene;
class SceneNode;

struct RenderStats {
    int DrawCalls = 0;
    size_t MeshInstances = 0;
};

class SceneRenderer {
public:
    // The font file the build put beside the binary, else where the build found it.
    static std::string FindDefaultFont();

    SceneRenderer() : Ui(Textures, &Font) {}
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the GL ES 3 context current. False with `error` set to one line.
    bool Initialise(const std::string& fontPath, std::string& error) {
        return Initialise(BakeFont(fontPath), error);
    }
    // The same with the font baked already (on another thread, say).
    bool Initialise(FontBake font, std::string& error);
    // Draws into the bound framebuffer of `width` x `height` pixels, which the
    // scene's screen is expected to match.
    void Render(const Scene& scene, int width, int height);
    // Smooths the edges of what is drawn with a filter over the finished
    // frame: the anti-aliasing for a target without multisampling.
    void SetEdgeSmoothing(bool on) { SmoothEdges = on; }
    const RenderStats& GetStats() const { return Stats; }

private:
    void CollectWorldUi(const SceneNode& node, bool parentIsUi);

    TextureCache Textures;
    FontAtlas Font;
    MeshPass Meshes;
    UiPass Ui;
    EdgeSmoothing Smoothing;
    bool SmoothEdges = false;
    RenderStats Stats;
    // The look of a scene without an environment of its own.
    Environment Plain;
    // This frame's UI standing in the world (behind meshes, and over them) and
    // canvases, kept between frames.
    std::vector<const SceneNode*> WorldUi;
    std::vector<const SceneNode*> OnTopUi;
    std::vector<const Canvas*> Canvases;
    bool Ready = false;
};

} // namespace tintrove
