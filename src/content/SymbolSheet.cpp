/*
 * Defines each symbol as a signed distance around its cell's centre and paints them all into one
 * white image whose alpha holds that distance. SymbolDistance picks the formula for a shape, with
 * Corners and Plus supplying the geometry that shapes share. SymbolSheet samples it at each pixel
 * centre, cell by cell, on its first call and afterwards returns the same sprite.
 */
#include "content/SymbolSheet.h"

#include "content/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace tintrove {

namespace {

using namespace spriteshapes;

constexpr float Pi = std::numbers::pi_v<float>;

// A regular polygon of `corners` around the centre, the first straight up,
// every other corner pulled in to `inner` for a star.
std::vector<Vec2> Corners(int corners, float outer, float inner, float drop) {
    // An `inner` of 0 keeps every corner at `outer`, as for the triangle; the star needs an even
    // count so that tips and notches alternate. `drop` moves the figure down: the triangle's top
    // corner lands at 24 - 4 = 20.
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            Pi * 0.5f + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(corners);
        const float radius = i % 2 == 1 && inner > 0.0f ? inner : outer;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - drop);
    }
    return points;
}

float Plus(Vec2 p) {
    return std::min(RoundBox(p, {}, {23.0f, 8.0f}, 2.5f), RoundBox(p, {}, {8.0f, 23.0f}, 2.5f));
}

} // namespace

float SymbolDistance(SymbolShape shape, Vec2 p) {
    switch (shape) {
    case SymbolShape::Circle:
        return Circle(p, {}, 20.0f);
    case SymbolShape::Triangle: {
        static const std::vector<Vec2> corners = Corners(3, 24.0f, 0.0f, 4.0f);
        // Subtracting from a distance moves the edge outwards by that much and rounds the corners.
        return Polygon(p, corners) - 2.5f;
    }
    case SymbolShape::Square:
        // Wider than the circle and nearly sharp-cornered: at a ring's size the
        // corners are what tell the two apart.
        return RoundBox(p, {}, {21.0f, 21.0f}, 1.5f);
    case SymbolShape::Star: {
        static const std::vector<Vec2> corners = Corners(10, 26.0f, 11.0f, 1.5f);
        return Polygon(p, corners) - 1.0f;
    }
    case SymbolShape::Plus:
        return Plus(p);
    case SymbolShape::Diamond:
        return Polygon(p, {{0.0f, 26.0f}, {17.0f, 0.0f}, {0.0f, -26.0f}, {-17.0f, 0.0f}}) - 1.0f;
    case SymbolShape::Heart: {
        const float lobes =
            std::min(Circle(p, {-10.5f, 7.0f}, 12.5f), Circle(p, {10.5f, 7.0f}, 12.5f));
        const float point = Polygon(p, {{-21.5f, 3.0f}, {0.0f, -23.0f}, {21.5f, 3.0f}}) - 1.5f;
        return std::min(lobes, point);
    }
    case SymbolShape::Moon:
        // Negating the second circle turns it inside out, so max keeps only the part of the first
        // that lies outside it.
        return std::max(Circle(p, {-2.0f, 0.0f}, 23.0f), -Circle(p, {9.0f, 6.0f}, 18.0f));
    case SymbolShape::Cross:
        return Plus(Rotate(p, Pi * 0.25f));
    case SymbolShape::Ring:
        // A band 6.5 either side of radius 17, so from 10.5 to 23.5.
        return std::abs(Circle(p, {}, 17.0f)) - 6.5f;
    case SymbolShape::Hourglass:
        return Polygon(p, {{-19.0f, 23.0f},
                           {19.0f, 23.0f},
                           {5.0f, 0.0f},
                           {19.0f, -23.0f},
                           {-19.0f, -23.0f},
                           {-5.0f, 0.0f}}) -
               1.5f;
    }
    // A value outside the enum counts as far outside, which paints as transparent.
    return 1e6f;
}

const Sprite& SymbolSheet() {
    static const Sprite sheet = [] {
        auto image = std::make_shared<PixelImage>(SymbolSheetColumns * SymbolCellPixels,
                                                  SymbolSheetRows * SymbolCellPixels);
        const float half = static_cast<float>(SymbolCellPixels) * 0.5f;
        for (int32_t index = 0; index < SymbolShapeCount; ++index) {
            // The enum's order fixes the cells: index 6, the heart, goes to column 2, row 1, so
            // left 128 and top 64.
            const auto shape = static_cast<SymbolShape>(index);
            const int32_t left = (index % SymbolSheetColumns) * SymbolCellPixels;
            const int32_t top = (index / SymbolSheetColumns) * SymbolCellPixels;
            for (int32_t y = 0; y < SymbolCellPixels; ++y) {
                for (int32_t x = 0; x < SymbolCellPixels; ++x) {
                    // Image rows run downwards while shapes have +y up, hence the flip: row 0
                    // gives y = 31.5.
                    const Vec2 p{static_cast<float>(x) + 0.5f - half,
                                 half - (static_cast<float>(y) + 0.5f)};
                    // Distance 0 gives 0.5; 5 pixels outside gives 0.25, stored as 64.
                    const float field = 0.5f - SymbolDistance(shape, p) / (2.0f * SymbolFieldReach);
                    const auto alpha =
                        static_cast<uint8_t>(std::lround(std::clamp(field, 0.0f, 1.0f) * 255.0f));
                    image->SetPixel(left + x, top + y, {255, 255, 255, alpha});
                }
            }
        }
        Sprite sprite;
        sprite.Name = "color_symbols";
        sprite.Image = std::move(image);
        return sprite;
    }();
    return sheet;
}

} // namespace tintrove
