// Anti-aliasing a software rasteriser can afford: the frame is drawn into a
// texture, then copied to the real target through a filter that blends each
// pixel on a contrast edge along the edge (a handful of texture reads per
// pixel, where multisampling would shade every pixel four times over).
#pragma once

#include "render/GlApi.h"
#include "render/ShaderProgram.h"

#include <string>

namespace tintrove {

class EdgeSmoothing {
public:
    EdgeSmoothing() = default;
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;
    ~EdgeSmoothing();

    bool Initialise(std::string& error);
    // Binds a frame of `width` x `height` pixels to draw into, remembering the
    // framebuffer that was bound.
    void Begin(int width, int height);
    // Filters the frame into the framebuffer that was bound at Begin.
    void Finish();

private:
    void Release();

    ShaderProgram Program;
    GLint TexelUniform = -1;
    GLint SceneUniform = -1;
    GLuint Framebuffer = 0;
    GLuint ColorTexture = 0;
    GLuint DepthStencil = 0;
    GLuint EmptyVertexArray = 0;
    GLint Target = 0;
    int Width = 0;
    int Height = 0;
};

} // namespace tintrove
