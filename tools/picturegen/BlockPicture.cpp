#include "picturegen/BlockPicture.h"

#include "core/Types.h"

#include <cmath>

namespace tintrove {

namespace {

uint8_t Shade(uint8_t channel, float factor) {
    const float value =
        factor >= 1.0f ? channel + (255.0f - channel) * (factor - 1.0f) : channel * factor;
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}

Rgba32 Shade(Rgba32 color, float factor) {
    return {Shade(color.r, factor), Shade(color.g, factor), Shade(color.b, factor), 255};
}

// Distance from the point to a rounded square of half-size `half` and corner
// radius `radius`, centred at the origin (negative inside).
float RoundedSquareDistance(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - (half - radius);
    const float qy = std::fabs(y) - (half - radius);
    const float outside = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f));
    return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

} // namespace

void DrawBlock(PixelImage& image, int cellX, int cellY, Rgba32 color) {
    const float half = CellPixels * 0.5f - 5.0f;
    for (int py = 0; py < CellPixels; ++py) {
        for (int px = 0; px < CellPixels; ++px) {
            const float x = static_cast<float>(px) + 0.5f - CellPixels * 0.5f;
            const float y = static_cast<float>(py) + 0.5f - CellPixels * 0.5f;
            const float distance = RoundedSquareDistance(x, y, half, 16.0f);
            if (distance > 0.5f) {
                continue;
            }
            Rgba32 pixel;
            if (distance > -4.0f) {
                pixel = Shade(color, 0.55f); // outline
            } else {
                // Light from the upper left: lighter there, darker towards the lower right,
                // with a soft highlight near the top.
                const float light = 1.0f + 0.18f * (-(x + y) / (2.0f * half));
                pixel = Shade(color, light);
                const float highlight = std::hypot(x + half * 0.35f, y + half * 0.45f);
                if (highlight < half * 0.28f) {
                    pixel = Shade(pixel, 1.25f);
                }
            }
            pixel.a = distance > -0.5f ? 160 : 255; // a touch of antialiasing at the edge
            image.SetPixel(cellX * CellPixels + px, cellY * CellPixels + py, pixel);
        }
    }
}

PixelImage DrawEndLayout(const LevelMetadata& level) {
    PixelImage image(level.GridXSize * CellPixels, level.GridYSize * CellPixels);
    for (int x = 0; x < level.GridXSize; ++x) {
        for (int y = 0; y < level.GridYSize; ++y) {
            const uint32_t packed =
                level.EndGridData[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (packed != Types::UnknownRing) {
                DrawBlock(image, x, y, Types::ConvertUIntToColor32(packed));
            }
        }
    }
    return image;
}

} // namespace tintrove
