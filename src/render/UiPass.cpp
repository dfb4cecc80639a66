/*
 * Turns UI elements into textured quads and draws them with one shader program, either in viewport
 * pixels or in the camera's view. Both entry points set the uniforms first and then visit the node
 * tree, where each element's image and label append vertices to the bucket SetTexture chose. Flush
 * uploads and draws those buckets. Since GL state applies to whole draw calls, anything that
 * changes masking state has to flush the waiting quads first. BeginMask and EndMask must come in
 * matching pairs around a node's children, and Initialise must have succeeded before either entry
 * point is used.
 */
#include "render/UiPass.h"

#include "platform/parts/ColorSymbols.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRect.h"
#include "render/Shaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tintrove {

namespace {

// How a quad's texture is to be read. The mode is a float because it travels in each vertex, so
// quads of different modes can share a draw call.
constexpr float ModeImage = 0.0f;
constexpr float ModeGlyph = 1.0f;
constexpr float ModeSymbol = 2.0f;
// Text layouts of labels not drawn for this many frames are let go.
constexpr uint64_t KeepTextFrames = 300;

// Connects the canvas layout's walk to the pass. A masking node has its mask begun before its own
// element is drawn, so its image and label are cut by it too, and the mask lasts until Leave.
class CanvasDrawer : public UIVisitor {
public:
    explicit CanvasDrawer(UiPass& pass) : Pass(pass) {}
    bool Enter(const SceneNode& node, const UIPlacement& placement) override {
        if (Pass.IsMasking(node)) {
            Pass.BeginMask(node, placement);
        }
        Pass.DrawElement(node, placement);
        return true;
    }
    // IsMasking has to give the same answer here as it did in Enter, or the begins and ends no
    // longer pair up.
    void Leave(const SceneNode& node, const UIPlacement& /*placement*/) override {
        if (Pass.IsMasking(node)) {
            Pass.EndMask(node);
        }
    }

private:
    UiPass& Pass;
};

// Scales only the alpha, leaving the colour channels as they were: alpha 0.5 at a placement alpha
// of 0.5 gives 0.25.
ColorRGBA Faded(ColorRGBA color, float alpha) {
    color.a *= alpha;
    return color;
}

} // namespace

// Initialise creates both objects together, so the buffer's id stands for the two. It stays 0 if
// the program failed to build. The GL context must still be current here.
UiPass::~UiPass() {
    if (VertexBuffer != 0) {
        glDeleteBuffers(1, &VertexBuffer);
        glDeleteVertexArrays(1, &VertexArray);
    }
}

// On failure this returns before any buffer is made, with the reason left to Build to put in
// `error`.
bool UiPass::Initialise(std::string& error) {
    if (!Program.Build(Shaders::UiVertex, Shaders::UiFragment, error)) {
        return false;
    }
    MatrixUniform = Program.Uniform("uMatrix");
    TextureUniform = Program.Uniform("uTexture");
    AlphaCutUniform = Program.Uniform("uAlphaCut");
    FloorUniform = Program.Uniform("uFloor");
    SymbolEdgeUniform = Program.Uniform("uSymbolEdge");
    SoftMaskUniform = Program.Uniform("uSoftMask");
    MaskTextureUniform = Program.Uniform("uMaskTexture");
    MaskUUniform = Program.Uniform("uMaskU");
    MaskVUniform = Program.Uniform("uMaskV");
    MaskFeatherUniform = Program.Uniform("uMaskFeather");
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &VertexBuffer);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    // With 4-byte floats a vertex takes 52 bytes: position at 0, texture coordinates at 12, colour
    // at 20, and mode, fill position and radial fill at 36. Adding or moving a field of Vertex
    // means changing these attributes and the initialiser in Quad as well.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, R)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, Mode)));
    glBindVertexArray(0);
    return true;
}

// Picks the bucket that following Quad calls add to, so it must be called before them. Staying on
// the same texture costs nothing.
void UiPass::SetTexture(GLuint texture) {
    if (Current != nullptr && Current->Texture == texture) {
        return;
    }
    // Flushing also sets ActiveBuckets to 0, so outside gathering the search below finds nothing
    // and the first bucket is used again and again.
    if (!GatherByTexture) {
        Flush();
    }
    // Quads of a texture already in use this batch join its bucket.
    for (size_t i = 0; i < ActiveBuckets; ++i) {
        if (Buckets[i].Texture == texture) {
            Current = &Buckets[i];
            return;
        }
    }
    // Growing the vector may move its buckets, which would leave Current dangling, but Current is
    // set anew straight after.
    if (ActiveBuckets == Buckets.size()) {
        Buckets.emplace_back();
    }
    Current = &Buckets[ActiveBuckets++];
    Current->Texture = texture;
    Current->Vertices.clear();
}

// Draws every waiting quad with the GL state and uniforms set at this moment, so callers flush
// before changing either. Calling it with nothing waiting is harmless.
void UiPass::Flush() {
    for (size_t i = 0; i < ActiveBuckets; ++i) {
        Bucket& bucket = Buckets[i];
        if (bucket.Vertices.empty()) {
            continue;
        }
        glBindVertexArray(VertexArray);
        // The vertex array remembers the attributes' buffer but not the GL_ARRAY_BUFFER binding
        // that glBufferData writes to, so the buffer is bound again.
        glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(bucket.Vertices.size() * sizeof(Vertex)),
                     bucket.Vertices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, bucket.Texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(bucket.Vertices.size()));
        ++DrawCalls;
        // Clearing keeps the vector's capacity, so later batches seldom need to allocate.
        bucket.Vertices.clear();
    }
    // Both are reset together. If Current still pointed at a bucket, SetTexture could return early
    // for the same texture, and quads would go into a bucket outside the active range that no
    // flush visits.
    ActiveBuckets = 0;
    Current = nullptr;
}

// Adds one rectangle, given in the element's own coordinates, to the current bucket;
// placement.Point carries each corner to the space the matrix uniform expects. Current must not be
// null, so SetTexture comes first.
void UiPass::Quad(const UIPlacement& placement, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                  ColorRGBA color, float mode, float radial) {
    // The fill position is measured against the whole element and not against this quad. In an
    // element from x = 0 to 200, a corner at x = 150 gets 0.5. An element with no size along an
    // axis gets 0 there instead of a division by zero.
    const Vec2 size = placement.GetSize();
    auto vertex = [&](Vec2 at, Vec2 uv) {
        const Vec3 p = placement.Point(at);
        // Position within the element, -1 to 1 about its centre, for radial fills.
        const float fx = size.x != 0.0f ? ((at.x - placement.Min.x) / size.x) * 2.0f - 1.0f : 0.0f;
        const float fy = size.y != 0.0f ? ((at.y - placement.Min.y) / size.y) * 2.0f - 1.0f : 0.0f;
        return Vertex{p.x,     p.y,     p.z,  uv.x, uv.y, color.r, color.g,
                      color.b, color.a, mode, fx,   fy,   radial};
    };
    const Vertex a = vertex(min, uvMin);
    const Vertex b = vertex({max.x, min.y}, {uvMax.x, uvMin.y});
    const Vertex c = vertex(max, uvMax);
    const Vertex d = vertex({min.x, max.y}, {uvMin.x, uvMax.y});
    // Two triangles that share the diagonal from lower left to upper right.
    Current->Vertices.insert(Current->Vertices.end(), {a, b, c, a, c, d});
}

void UiPass::DrawImage(const UIImage& image, const UIPlacement& placement, ColorRGBA tint) {
    // A sprite with pixels that cannot be shown (a picture not read) is left
    // out rather than drawn as a blank; one with no pixels is a plain rectangle.
    const TextureView view = Textures.Get(image.Image);
    if (static_cast<bool>(image.Image) && view.Texture == 0) {
        return;
    }
    const ColorRGBA color = Faded(tint, placement.Alpha);
    const float fill = Clamp01(image.FillAmount);
    // Leaving before SetTexture means an invisible image does not break up a canvas batch.
    if (color.a <= 0.0f || fill <= 0.0f) {
        return;
    }
    SetTexture(view.Texture != 0 ? view.Texture : Textures.GetWhite());
    Vec2 min = placement.Min;
    Vec2 max = placement.Max;
    // Shrinks the rectangle about its centre until it has the image's proportions. A square image
    // in a 200 x 100 element has aspect 1 against 2, so its width becomes 100 and it spans x = 50
    // to 150. The small lower bound keeps a flat element from dividing by zero.
    if (image.PreserveAspect && view.Width > 0 && view.Height > 0) {
        const Vec2 size = max - min;
        const float aspect = static_cast<float>(view.Width) / static_cast<float>(view.Height);
        Vec2 fitted = size;
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            fitted.x = size.y * aspect;
        } else {
            fitted.y = size.x / aspect;
        }
        const Vec2 centre = (min + max) * 0.5f;
        min = centre - fitted * 0.5f;
        max = centre + fitted * 0.5f;
    }
    const Vec2 uvMin = view.UvMin;
    Vec2 uvMax = view.UvMax;
    float radial = 0.0f;
    // Horizontal and vertical fills cut the rectangle and its texture coordinates by the same
    // fraction, so the image is cropped and not squeezed. A radial fill keeps the full quad and
    // hands the fraction on in its vertices; at full fill `radial` stays 0.
    if (fill < 1.0f) {
        switch (image.Fill) {
        case UIImage::FillKind::Horizontal:
            max.x = min.x + (max.x - min.x) * fill;
            uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
            break;
        case UIImage::FillKind::Vertical:
            max.y = min.y + (max.y - min.y) * fill;
            uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * fill;
            break;
        case UIImage::FillKind::Radial:
            radial = fill;
            break;
        }
    }
    const Vec2 size = max - min;
    // A partly filled image is drawn as one quad even if it has a border, because the slices below
    // assume the whole image.
    if (view.Border <= 0.0f || view.Width <= 0 || fill < 1.0f) {
        Quad(placement, min, max, uvMin, uvMax, color, ModeImage, radial);
    } else {
        // Nine slices: the corners keep their size, edges and middle stretch.
        const float border =
            std::min({view.Border, std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f});
        // The texture border uses the full width even where the drawn border was limited to half
        // the element. A border of 16 on a 64 texel image gives u = 0.25; if the image spans 0 to
        // 0.5 of the texture, the columns fall at 0, 0.125, 0.375 and 0.5. In an element only 20
        // wide the drawn border is 10, so the middle column has no width.
        const float u = view.Border / static_cast<float>(view.Width);
        const float v = view.Border / static_cast<float>(view.Height);
        const float xs[4] = {min.x, min.x + border, max.x - border, max.x};
        const float ys[4] = {min.y, min.y + border, max.y - border, max.y};
        const Vec2 uvSpan = uvMax - uvMin;
        const float us[4] = {uvMin.x, uvMin.x + uvSpan.x * u, uvMax.x - uvSpan.x * u, uvMax.x};
        const float vs[4] = {uvMin.y, uvMin.y + uvSpan.y * v, uvMax.y - uvSpan.y * v, uvMax.y};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                Quad(placement, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                     {us[i + 1], vs[j + 1]}, color, ModeImage, 0.0f);
            }
        }
    }
    // Receives the rectangle after fitting and filling, so the symbol is centred on the part of
    // the image that is drawn.
    DrawColorSymbol(image, placement, min, max, color);
}

// The symbol of the image's colour over its middle, for an image that asks
// for one while symbols are shown.
void UiPass::DrawColorSymbol(const UIImage& image, const UIPlacement& placement, Vec2 min,
                             Vec2 max, ColorRGBA color) {
    if (Symbols == nullptr || image.ColorSymbolScale <= 0.0f || Sheet.Texture == 0) {
        return;
    }
    const ColorSymbols::Match match = Symbols->Find(color);
    if (match.Symbol == nullptr || match.Strength <= 0.0f) {
        return;
    }
    // Cells are numbered along the rows: with 4 columns, cell 7 is column 3 of row 1. The lower
    // bounds prevent a division by zero and a negative cell.
    const int32_t columns = std::max(Symbols->Columns, 1);
    const int32_t cell = std::max(match.Symbol->Cell, 0);
    const float u = static_cast<float>(cell % columns) * Sheet.CellWidth;
    const float v = static_cast<float>(cell / columns) * Sheet.CellHeight;
    const Vec2 centre = (min + max) * 0.5f;
    // Half the side of a square symbol, taken from the shorter side of the image. A 120 x 80 image
    // at scale 0.5 gives 20, a symbol 40 across.
    const float half = std::min(std::abs(max.x - min.x), std::abs(max.y - min.y)) * 0.5f *
                       image.ColorSymbolScale;
    ColorRGBA ink = match.Symbol->Ink;
    // `color` already carries the placement's alpha, so the symbol fades along with its image and
    // also with the strength of the colour match.
    ink.a *= color.a * match.Strength;
    SetTexture(Sheet.Texture);
    // The sheet is an image, stored top row first: its rows run down the texture.
    Quad(placement, centre - Vec2{half, half}, centre + Vec2{half, half},
         {u, v + Sheet.CellHeight}, {u + Sheet.CellWidth, v}, ink, ModeSymbol, 0.0f);
}

// Returns the label's cached lines, broken to `width`. Entries are keyed by the label's address,
// but text, size and width are compared too, so another label at a reused address gets its own
// layout. The reference stays good until NextFrame drops the entry, since growing an unordered_map
// does not move its elements. Font must not be null, which DrawText checks.
const UiPass::TextLayout& UiPass::LayOut(const TextLabel& label, float width) {
    TextLayout& layout = Texts[&label];
    layout.LastUsed = Frame;
    // Text is laid out again only when what it says or where it goes changes.
    if (layout.Lines.empty() || layout.Text != label.Text || layout.FontSize != label.FontSize ||
        layout.Width != width) {
        layout.Text = label.Text;
        layout.FontSize = label.FontSize;
        layout.Width = width;
        layout.Lines.clear();
        for (const std::string& line : Font->Wrap(label.Text, label.FontSize, width)) {
            layout.Lines.push_back(
                {Font->Measure(line, label.FontSize), Font->LayOutLine(line, label.FontSize)});
        }
    }
    return layout;
}

void UiPass::DrawText(const TextLabel& label, const UIPlacement& placement) {
    if (Font == nullptr || label.Text.empty() || label.FontSize <= 0.0f) {
        return;
    }
    const ColorRGBA color = Faded(label.Color, placement.Alpha);
    if (color.a <= 0.0f) {
        return;
    }
    // Fetched before the layout, as the glyph quads below need the font's bucket to be current.
    SetTexture(Font->GetTexture());
    const TextLayout& layout = LayOut(label, std::abs(placement.GetSize().x));
    const float fontSize = label.FontSize;
    const float lineHeight = Font->GetLineHeight(fontSize);
    const float blockHeight = lineHeight * static_cast<float>(layout.Lines.size());
    // The block of lines is centred vertically, with y running upward. For an element from y = 0
    // to 100, font size 40, line height 48 and ascent 38, a single line has its baseline at 50 +
    // 24 - 38 + 2.4 = 38.4. Two lines start at 62.4, and the second lies 48 lower, at 14.4.
    const float centreY = (placement.Min.y + placement.Max.y) * 0.5f;
    // Cap height sits a little below the ascent: centre on the letters' body.
    float baseline = centreY + blockHeight * 0.5f - Font->GetAscent(fontSize) + fontSize * 0.06f;
    for (const TextLayout::Line& line : layout.Lines) {
        float x = placement.Min.x;
        if (label.Alignment == TextAlignment::Center) {
            x = (placement.Min.x + placement.Max.x - line.Width) * 0.5f;
        } else if (label.Alignment == TextAlignment::Right) {
            x = placement.Max.x - line.Width;
        }
        for (const GlyphQuad& glyph : line.Glyphs) {
            Quad(placement, {x + glyph.Min.x, baseline + glyph.Min.y},
                 {x + glyph.Max.x, baseline + glyph.Max.y}, glyph.UvMin, glyph.UvMax, color,
                 ModeGlyph, 0.0f);
        }
        baseline -= lineHeight;
    }
}

// A layout last used in frame 10 is still kept in frame 310 and goes in frame 311. LastUsed is
// never ahead of Frame, so the unsigned subtraction cannot wrap.
void UiPass::NextFrame() {
    ++Frame;
    std::erase_if(Texts, [this](const auto& entry) {
        return Frame - entry.second.LastUsed > KeepTextFrames;
    });
}

void UiPass::DrawElement(const SceneNode& node, const UIPlacement& placement) {
    if (const auto* mask = node.GetComponent<UIMask>();
        mask != nullptr && mask->IsEnabled() && !mask->ShowMaskGraphic) {
        // Only cut: the mask's own image went to the stencil in BeginMask.
    } else if (const auto* image = node.GetComponent<UIImage>();
               image != nullptr && image->IsEnabled()) {
        DrawImage(*image, placement, image->Color);
    }
    // Queued after the image, and independent of it: a mask that hides its own graphic still shows
    // a label on the same node.
    if (const auto* label = node.GetComponent<TextLabel>();
        label != nullptr && label->IsEnabled()) {
        DrawText(*label, placement);
    }
}

// A mask cuts only with an enabled image that has a sprite; otherwise the node's children are
// drawn uncut. BeginMask and BeginSoftMask use both components without a null check and rely on
// this having been true.
bool UiPass::IsMasking(const SceneNode& node) const {
    const auto* mask = node.GetComponent<UIMask>();
    const auto* image = node.GetComponent<UIImage>();
    return mask != nullptr && mask->IsEnabled() && image != nullptr && image->IsEnabled() &&
           static_cast<bool>(image->Image);
}

// A feathered mask maps each point of its rectangle to its image's texture
// coordinates (the rectangle's axes are square to each other, so a dot
// product with each axis over its length squared gives the fraction across).
bool UiPass::BeginSoftMask(const SceneNode& node, const UIPlacement& placement) {
    const auto* mask = node.GetComponent<UIMask>();
    const auto* image = node.GetComponent<UIImage>();
    // Only one feathered mask can be active, and only outside any stencil mask. In other cases,
    // and when the image has no texture or the rectangle no area, false makes BeginMask cut
    // through the stencil instead.
    if (mask->Feather <= 0.0f || MaskDepth > 0 || SoftMask != nullptr) {
        return false;
    }
    const TextureView view = Textures.Get(image->Image);
    if (view.Texture == 0 || view.Width <= 0 || view.Height <= 0) {
        return false;
    }
    // These corners pass through the same Point as the quads' vertices, so the mapping works in
    // the space those vertices are in, flat or tilted.
    const Vec3 origin = placement.Point(placement.Min);
    const Vec3 across = placement.Point({placement.Max.x, placement.Min.y}) - origin;
    const Vec3 up = placement.Point({placement.Min.x, placement.Max.y}) - origin;
    const float acrossLength2 = Vec3::Dot(across, across);
    const float upLength2 = Vec3::Dot(up, up);
    if (acrossLength2 <= 0.0f || upLength2 <= 0.0f) {
        return false;
    }
    // Quads still waiting were queued outside this mask and must be drawn before its uniforms take
    // effect.
    Flush();
    // Builds four numbers whose first three are multiplied by a point and whose fourth is added.
    // For an axis of (200, 0, 0) from (100, 50, 0) and texture coordinates 0.25 to 0.75, k is 0.5
    // / 40000, giving 0.0025 for x and 0 to add: x = 100 maps to 0.25 and x = 300 to 0.75.
    const auto row = [](Vec3 axis, float length2, Vec3 from, float low, float high) {
        const float k = (high - low) / length2;
        return std::array<float, 4>{axis.x * k, axis.y * k, axis.z * k,
                                    low - Vec3::Dot(from, axis) * k};
    };
    const std::array<float, 4> u = row(across, acrossLength2, origin, view.UvMin.x, view.UvMax.x);
    const std::array<float, 4> v = row(up, upLength2, origin, view.UvMin.y, view.UvMax.y);
    glUniform4f(MaskUUniform, u[0], u[1], u[2], u[3]);
    glUniform4f(MaskVUniform, v[0], v[1], v[2], v[3]);
    // Converts the feather from texels to texture coordinates: 4 texels of an image 128 wide that
    // spans half the texture become 4 * 0.5 / 128 = 0.015625.
    glUniform4f(MaskFeatherUniform,
                mask->Feather * std::abs(view.UvMax.x - view.UvMin.x) / static_cast<float>(view.Width),
                mask->Feather * std::abs(view.UvMax.y - view.UvMin.y) /
                    static_cast<float>(view.Height),
                Clamp01(mask->AlphaThreshold), 0.0f);
    // The mask stays bound to unit 1 while Flush keeps changing the texture on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.Texture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(SoftMaskUniform, 1.0f);
    SoftMask = &node;
    return true;
}

// Also the one place that points the mask sampler at unit 1, where BeginSoftMask binds its
// texture. Both entry points call it at their start, after Program.Use, since glUniform acts on
// the program in use.
void UiPass::SetSoftMaskOff() {
    glUniform1i(MaskTextureUniform, 1);
    glUniform1f(SoftMaskUniform, 0.0f);
    SoftMask = nullptr;
}

void UiPass::BeginMask(const SceneNode& node, const UIPlacement& placement) {
    if (BeginSoftMask(node, placement)) {
        return;
    }
    Flush();
    const auto* mask = node.GetComponent<UIMask>();
    const auto* image = node.GetComponent<UIImage>();
    // Only an outermost mask clears the stencil; a nested one needs the counts already there.
    if (MaskDepth == 0) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    ++MaskDepth;
    // Each mask level adds one where its image is opaque and inside the level above.
    glEnable(GL_STENCIL_TEST);
    // The outermost mask tests for 0 and raises it to 1, and a mask inside it tests for 1 and
    // raises it to 2. Colour writes are off meanwhile, so the shape leaves nothing visible.
    glStencilFunc(GL_EQUAL, MaskDepth - 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glUniform1f(AlphaCutUniform, Clamp01(mask->AlphaThreshold));
    // The cut must not depend on how faded the image is. DrawImage also returns early at zero
    // alpha, so a transparent mask image would otherwise mark nothing and hide its children.
    ColorRGBA opaque = image->Color;
    opaque.a = 1.0f;
    UIPlacement whole = placement;
    whole.Alpha = 1.0f;
    DrawImage(*image, whole, opaque);
    // Sends the shape while the increment and the alpha cut are still set; the state for drawing
    // children follows.
    Flush();
    glUniform1f(AlphaCutUniform, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, MaskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// The children's last quads have to be drawn while the mask still applies.
void UiPass::EndMask(const SceneNode& node) {
    Flush();
    // Compares nodes because a stencil mask may end inside a feathered one, which then has to stay
    // on.
    if (SoftMask == &node) {
        SetSoftMaskOff();
        return;
    }
    // After an inner mask ends, the reference is 1 and GL_LEQUAL passes where the stored count is
    // 1 or 2, so the inner mask's area is open again to the outer level.
    --MaskDepth;
    if (MaskDepth <= 0) {
        MaskDepth = 0;
        glDisable(GL_STENCIL_TEST);
    } else {
        // Leaving an inner mask leaves its ones in the stencil; everything
        // after it at this level is drawn where the outer mask allows.
        glStencilFunc(GL_LEQUAL, MaskDepth, 0xFF);
    }
}

// Maps pixels to clip space with the origin at the lower left: at a width of 1920, x = 960 lands
// on 0. Sizes are raised to at least 1 because an empty range would divide by zero in the
// projection.
void UiPass::DrawCanvas(const Canvas& canvas, int width, int height) {
    Program.Use();
    const Mat4 toClip = Mat4::Orthographic(0.0f, static_cast<float>(std::max(width, 1)), 0.0f,
                                           static_cast<float>(std::max(height, 1)), -1.0f, 1.0f);
    glUniformMatrix4fv(MatrixUniform, 1, GL_FALSE, toClip.m.data());
    glUniform1i(TextureUniform, 0);
    glUniform1f(AlphaCutUniform, 0.0f);
    // Minus infinity switches the floor limit off, as no canvas point lies below it.
    glUniform1f(FloorUniform, -std::numeric_limits<float>::infinity());
    glUniform1f(SymbolEdgeUniform, Sheet.EdgeWidth);
    SetSoftMaskOff();
    // What is drawn later covers what came before, so depth plays no part. Depth writes are left
    // off on return, here and in DrawWorld, so a later pass that needs them must turn them on.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    CanvasDrawer drawer(*this);
    LayOutCanvas(canvas, drawer);
    Flush();
    glDisable(GL_STENCIL_TEST);
    MaskDepth = 0;
}

// Draws a node before its children, as the canvas visitor does. An inactive node ends the walk for
// everything below it, and so does a child without a UIRect, even if nodes further down have one.
void UiPass::WalkWorld(const SceneNode& node) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const UIPlacement placement = PlaceWorldElement(node);
    // Asked once and kept, so the begin and the end are sure to match.
    const bool masking = IsMasking(node);
    if (masking) {
        BeginMask(node, placement);
    }
    DrawElement(node, placement);
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        const SceneNode& child = node.GetChild(i);
        if (child.GetComponent<UIRect>() != nullptr) {
            WalkWorld(child);
        }
    }
    if (masking) {
        EndMask(node);
    }
}

void UiPass::DrawWorld(const std::vector<const SceneNode*>& roots, const Mat4& viewProjection,
                       bool depthTested, float floor) {
    if (roots.empty()) {
        return;
    }
    Program.Use();
    glUniformMatrix4fv(MatrixUniform, 1, GL_FALSE, viewProjection.m.data());
    glUniform1i(TextureUniform, 0);
    glUniform1f(AlphaCutUniform, 0.0f);
    glUniform1f(FloorUniform, floor);
    glUniform1f(SymbolEdgeUniform, Sheet.EdgeWidth);
    SetSoftMaskOff();
    // With the test on, meshes already in the depth buffer can hide this UI, but the UI itself
    // writes no depth.
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    GatherByTexture = true;
    for (const SceneNode* root : roots) {
        WalkWorld(*root);
    }
    // Sends what is still gathered before the stencil test is turned off. Gathering must be off
    // again by the next canvas, where quads have to appear in drawing order.
    Flush();
    GatherByTexture = false;
    glDisable(GL_STENCIL_TEST);
    MaskDepth = 0;
}

} // namespace tintrove
