// Each pixel averages 4 x 4 samples of the picture. The picture is layered
// like paint: the top ring first, and where a point misses it (or looks
// through its hole) the ring below, then the tile. A ring is a flat band seen
// from above and in front: its top face, its outer side below that, and
// through the hole the far inner wall.
#include "frontends/web/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tintrove {

namespace {

constexpr int Samples = 4;

struct Ring {
    ColorRGBA Color;
    float CenterY; // of its top face, in icon units (0 at the top, 1 at the bottom)
};

// Bottom to top: blue, green, red, as the game's rings stack.
constexpr std::array<Ring, 3> Stack{{
    {{0.16f, 0.36f, 0.86f}, 0.64f},
    {{0.18f, 0.72f, 0.30f}, 0.52f},
    {{0.90f, 0.22f, 0.20f}, 0.40f},
}};
constexpr float OuterX = 0.30f;
constexpr float OuterY = 0.125f;
constexpr float InnerX = 0.135f;
constexpr float InnerY = 0.055f;
constexpr float Thickness = 0.085f;

// Where a point lies in an ellipse around (0.5, cy): below 1 inside.
float EllipseValue(float x, float y, float cy, float rx, float ry) {
    const float dx = (x - 0.5f) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

ColorRGBA Shade(const ColorRGBA& color, float light) {
    return {std::clamp(color.r * light, 0.0f, 1.0f), std::clamp(color.g * light, 0.0f, 1.0f),
            std::clamp(color.b * light, 0.0f, 1.0f), 1.0f};
}

// The colour of the ring at the point, or none where the point sees past it.
std::optional<ColorRGBA> RingAt(const Ring& ring, float x, float y) {
    const float top = EllipseValue(x, y, ring.CenterY, OuterX, OuterY);
    const float hole = EllipseValue(x, y, ring.CenterY, InnerX, InnerY);
    if (top <= 1.0f && hole > 1.0f) {
        // Lit from the upper left, brightest on the face's far half.
        const float light =
            1.05f + 0.25f * (ring.CenterY - y) / OuterY - 0.1f * (x - 0.5f) / OuterX;
        return Shade(ring.Color, light);
    }
    if (hole <= 1.0f) {
        // The far inner wall shows where the hole's lower opening does not.
        if (EllipseValue(x, y, ring.CenterY + Thickness, InnerX, InnerY) > 1.0f) {
            return Shade(ring.Color, 0.55f);
        }
        return std::nullopt;
    }
    // The outer side: under the face, down to the face's outline moved down.
    const float across = (x - 0.5f) / OuterX;
    if (std::abs(across) <= 1.0f && y > ring.CenterY &&
        EllipseValue(x, y, ring.CenterY + Thickness, OuterX, OuterY) <= 1.0f) {
        return Shade(ring.Color, 0.78f - 0.22f * std::abs(across));
    }
    return std::nullopt;
}

// The tile behind the rings, with clear corners for the rounded shape.
ColorRGBA TileAt(float x, float y, AppIconShape shape) {
    const ColorRGBA background = AppIconBackground.ToColor();
    // A little darker towards the edges, like the table under the light.
    const float dx = x - 0.5f;
    const float dy = y - 0.45f;
    const ColorRGBA lit = Shade(background, 1.03f - 0.25f * (dx * dx + dy * dy));
    if (shape == AppIconShape::FullBleed) {
        return lit;
    }
    constexpr float Corner = 0.22f;
    const float cx = std::max(std::abs(x - 0.5f) - (0.5f - Corner), 0.0f);
    const float cy = std::max(std::abs(y - 0.5f) - (0.5f - Corner), 0.0f);
    return cx * cx + cy * cy <= Corner * Corner ? lit : ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f};
}

ColorRGBA PictureAt(float x, float y, AppIconShape shape) {
    // The rings span 0.6 of the side; the full-bleed icon shrinks them into
    // the launchers' safe circle.
    const float scale = shape == AppIconShape::FullBleed ? 1.25f : 1.0f;
    const float rx = 0.5f + (x - 0.5f) * scale;
    const float ry = 0.52f + (y - 0.5f) * scale;
    for (auto ring = Stack.rbegin(); ring != Stack.rend(); ++ring) {
        if (const std::optional<ColorRGBA> color = RingAt(*ring, rx, ry)) {
            return *color;
        }
    }
    return TileAt(x, y, shape);
}

} // namespace

PixelImage DrawAppIcon(int32_t size, AppIconShape shape) {
    size = std::max(size, 1);
    PixelImage image(size, size);
    const float step = 1.0f / (static_cast<float>(size) * Samples);
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            // Colours add up weighted by their coverage, so clear samples
            // leave an edge partly transparent, not darkened.
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = (static_cast<float>(px * Samples + sx) + 0.5f) * step;
                    const float y = (static_cast<float>(py * Samples + sy) + 0.5f) * step;
                    const ColorRGBA c = PictureAt(x, y, shape);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const ColorRGBA pixel = a > 0.0f
                                        ? ColorRGBA{r / a, g / a, b / a, a / (Samples * Samples)}
                                        : ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f};
            image.SetPixel(px, py, pixel.ToRgba32());
        }
    }
    return image;
}

} // namespace tintrove
