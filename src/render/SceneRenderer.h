// The forward renderer of a scene: the table, the lit meshes with their bend
// and jiggle, the particles, the UI standing in the world, contact shading,
// then every canvas on top. It reads the scene's parts and knows no game class.
#pragma once

#include "platform/assets/MeshData.h"
#include "render/FontAtlas.h"
#include "render/MeshPass.h"
#include "render/TextureCache.h"
#include "render/UiPass.h"

#include <string>

namespace tintrove {

class Scene;

struct RenderStats {
    int DrawCalls = 0;
    size_t MeshInstances = 0;
};

class SceneRenderer {
public:
    // The font file the build put beside the binary, else where the build found it.
    static std::string FindDefaultFont();

    explicit SceneRenderer(const RenderAssets& assets);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the GL ES 3 context current. False with `error` set to one line.
    bool Initialise(const std::string& fontPath, std::string& error);
    // Draws into the bound framebuffer of `width` x `height` pixels, which the
    // scene's screen is expected to match.
    void Render(const Scene& scene, int width, int height);
    const RenderStats& GetStats() const { return Stats; }

private:
    TextureCache Textures;
    FontAtlas Font;
    MeshPass Meshes;
    UiPass Ui;
    RenderStats Stats;
    bool Ready = false;
};

} // namespace tintrove
