// Draws UI: the canvases on top of the scene in pixels, and UI that stands in
// the world (floor tiles, counts, the masked picture) in the camera's view.
// Quads are batched until the texture changes; a mask cuts what is below it
// through the stencil buffer.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/ui/UILayout.h"
#include "render/FontAtlas.h"
#include "render/ShaderProgram.h"
#include "render/SymbolSheet.h"
#include "render/TextureCache.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintrove {

class Canvas;
class ColorSymbols;
class SceneNode;
class TextLabel;
class UIImage;

class UiPass {
public:
    UiPass(TextureCache& textures, const FontAtlas* font) : Textures(textures), Font(font) {}
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    ~UiPass();

    bool Initialise(std::string& error);
    // One canvas over the whole viewport of `width` x `height` pixels.
    void DrawCanvas(const Canvas& canvas, int width, int height);
    // UI nodes outside any canvas, in world space: behind the meshes in front
    // of them with `depthTested`, else over everything drawn so far but never
    // below `floor` (the table's height).
    void DrawWorld(const std::vector<const SceneNode*>& roots, const Mat4& viewProjection,
                   bool depthTested, float floor);
    int GetDrawCalls() const { return DrawCalls; }
    void ResetDrawCalls() { DrawCalls = 0; }
    // Marks the start of a frame; text layouts unused for a while go.
    void NextFrame();
    // The colour symbols images that ask for one show this frame (none: no
    // symbols), with their uploaded sheet.
    void SetColorSymbols(const ColorSymbols* symbols, const SymbolSheet& sheet) {
        Symbols = symbols;
        Sheet = sheet;
    }

    // What the canvas visitor uses to draw one node's parts.
    void DrawElement(const SceneNode& node, const UIPlacement& placement);
    void BeginMask(const SceneNode& node, const UIPlacement& placement);
    void EndMask(const SceneNode& node);
    bool IsMasking(const SceneNode& node) const;

private:
    struct Vertex {
        float X, Y, Z, U, V, R, G, B, A, Mode, FillX, FillY, Radial;
    };
    // The quads of one texture, drawn in one call.
    struct Bucket {
        GLuint Texture = 0;
        std::vector<Vertex> Vertices;
    };
    // A label's text broken into lines of glyphs, kept while it is unchanged.
    struct TextLayout {
        struct Line {
            float Width = 0.0f;
            std::vector<GlyphQuad> Glyphs;
        };
        std::string Text;
        float FontSize = 0.0f;
        float Width = 0.0f;
        std::vector<Line> Lines;
        uint64_t LastUsed = 0;
    };
    void DrawImage(const UIImage& image, const UIPlacement& placement, ColorRGBA tint);
    void DrawColorSymbol(const UIImage& image, const UIPlacement& placement, Vec2 min, Vec2 max,
                         ColorRGBA color);
    void DrawText(const TextLabel& label, const UIPlacement& placement);
    const TextLayout& LayOut(const TextLabel& label, float width);
    void Quad(const UIPlacement& placement, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
              ColorRGBA color, float mode, float radial);
    void SetTexture(GLuint texture);
    void Flush();
    void WalkWorld(const SceneNode& node);
    bool BeginSoftMask(const SceneNode& node, const UIPlacement& placement);
    void SetSoftMaskOff();

    TextureCache& Textures;
    const FontAtlas* Font;
    ShaderProgram Program;
    GLint MatrixUniform = -1;
    GLint TextureUniform = -1;
    GLint AlphaCutUniform = -1;
    GLint FloorUniform = -1;
    GLint SymbolEdgeUniform = -1;
    GLint SoftMaskUniform = -1;
    GLint MaskTextureUniform = -1;
    GLint MaskUUniform = -1;
    GLint MaskVUniform = -1;
    GLint MaskFeatherUniform = -1;
    // The feathered mask being drawn through, if any: its children take its
    // blurred coverage in their alpha instead of a stencil test.
    const SceneNode* SoftMask = nullptr;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    // Quads gather in buckets until the next flush; the buckets keep their
    // room from frame to frame. On a canvas a change of texture flushes, as
    // drawing order matters there; UI on the board rarely overlaps, so there
    // quads gather by texture (in the order textures first appear) and draw
    // in few calls, until a mask or the end of the pass sends them.
    std::vector<Bucket> Buckets;
    size_t ActiveBuckets = 0;
    Bucket* Current = nullptr;
    bool GatherByTexture = false;
    std::unordered_map<const TextLabel*, TextLayout> Texts;
    const ColorSymbols* Symbols = nullptr;
    SymbolSheet Sheet;
    uint64_t Frame = 0;
    int DrawCalls = 0;
    int MaskDepth = 0;
};

} // namespace tintrove
