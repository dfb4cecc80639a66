/*
 * Redirects a frame into an offscreen texture and then draws that texture through an edge-blending
 * shader into the framebuffer that was bound before. Initialise must succeed first; after that
 * each frame is Begin, the scene's own drawing, then Finish. Begin saves the target and the size
 * that Finish relies on, and rebuilds the texture and its depth-stencil buffer only when the size
 * changes. The destructor and the rebuild share Release, and all of it needs the GL context to be
 * current.
 */
#include "render/EdgeSmoothing.h"

namespace tintrove {

namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* const FullScreenVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four diagonal neighbours tell whether a pixel lies on an edge and which
// way the edge runs; a pixel on one is blended from reads along the edge,
// the wider blend kept only while it stays within the neighbours' brightness.
// Flat areas, most of the screen, leave after five reads.
const char* const SmoothingFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
    // Whole texels, read without filtering: the cheapest reads there are.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec4 middle = texelFetch(uScene, at, 0);
    float lumaM = Luma(middle.rgb);
    float nw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float ne = Luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float sw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float se = Luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float low = min(lumaM, min(min(nw, ne), min(sw, se)));
    float high = max(lumaM, max(max(nw, ne), max(sw, se)));
    if (high - low < max(0.05, high * 0.125)) {
        fragColor = middle;
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUV - along / 6.0).rgb +
                       texture(uScene, vUV + along / 6.0).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uScene, vUV - along * 0.5).rgb +
                                     texture(uScene, vUV + along * 0.5).rgb);
    float lumaWide = Luma(wide);
    fragColor = vec4(lumaWide < low || lumaWide > high ? near : wide, middle.a);
}
)";

} // namespace

// The vertex array is deleted here and not in Release, because Release also runs on every change
// of size and the array must outlive that.
EdgeSmoothing::~EdgeSmoothing() {
    Release();
    if (EmptyVertexArray != 0) {
        glDeleteVertexArrays(1, &EmptyVertexArray);
    }
}

bool EdgeSmoothing::Initialise(std::string& error) {
    // A failed build leaves its reason in `error` and returns before the vertex array is created.
    if (!Program.Build(FullScreenVertex, SmoothingFragment, error)) {
        return false;
    }
    TexelUniform = Program.Uniform("uTexel");
    SceneUniform = Program.Uniform("uScene");
    glGenVertexArrays(1, &EmptyVertexArray);
    return true;
}

void EdgeSmoothing::Release() {
    // The three objects are created together, so the framebuffer's id stands for all of them.
    if (Framebuffer != 0) {
        glDeleteFramebuffers(1, &Framebuffer);
        glDeleteTextures(1, &ColorTexture);
        glDeleteRenderbuffers(1, &DepthStencil);
        Framebuffer = ColorTexture = DepthStencil = 0;
    }
    // A size of zero no longer matches a real frame, so the next Begin builds the objects again.
    Width = Height = 0;
}

void EdgeSmoothing::Begin(int width, int height) {
    // Asked anew every frame, since the caller's target may be a framebuffer other than 0.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Target);
    if (width != Width || height != Height) {
        Release();
        Width = width;
        Height = height;
        glGenTextures(1, &ColorTexture);
        glBindTexture(GL_TEXTURE_2D, ColorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has one level only; the default minifying filter expects mipmaps and would
        // leave it incomplete. Linear filtering also lets the shader's reads between texels blend
        // them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Blending reads near the border can fall outside the frame; clamping repeats the edge
        // pixel instead of wrapping to the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The scene needs depth and stencil of its own here, as those of the saved target are not
        // attached to this framebuffer.
        glGenRenderbuffers(1, &DepthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, DepthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorTexture,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  DepthStencil);
    }
    // Outside the size check, so a frame of unchanged size is redirected too.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
}

void EdgeSmoothing::Finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Target));
    glViewport(0, 0, Width, Height);
    // The triangle has to replace every pixel of the target, so neither leftover depth or stencil
    // values nor the frame's alpha may affect it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    Program.Use();
    glUniform1i(SceneUniform, 0);
    // The size of one pixel in texture coordinates: 1/800 by 1/600 for a frame of 800 x 600.
    glUniform2f(TexelUniform, 1.0f / static_cast<float>(Width), 1.0f / static_cast<float>(Height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ColorTexture);
    glBindVertexArray(EmptyVertexArray);
    // No vertex data is read: vertices 0, 1 and 2 become the clip positions (-1,-1), (3,-1) and
    // (-1,3), whose triangle contains the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only blending is switched on again; the depth and stencil tests stay off for whatever is
    // drawn next.
    glEnable(GL_BLEND);
}

} // namespace tintrove
