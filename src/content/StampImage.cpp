// Drawing the paint splat in a square of side `size`: a texel is opaque white
// when it lies inside the blob, whose radius swells and shrinks with the
// angle, or inside one of the droplets thrown off around it. Everything else
// stays transparent, so only the splat's shape reaches the mask.
#include "content/StampImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintrove {

namespace {

struct Lobe {
    float Count; // waves around the blob
    float Depth; // as a fraction of the side
    float Phase; // radians
};

struct Droplet {
    float X; // centre, fractions of the side from the image's centre
    float Y;
    float Radius;
};

// The blob's radius with its waves stays between about 0.31 and 0.44 of the
// side; the droplets keep inside the image with a transparent margin.
constexpr float BlobRadius = 0.36f;
constexpr std::array<Lobe, 3> Lobes{
    {{5.0f, 0.035f, 0.4f}, {9.0f, 0.02f, 1.9f}, {3.0f, 0.02f, 4.1f}}};
constexpr std::array<Droplet, 7> Droplets{{{0.41f, 0.12f, 0.04f},
                                           {-0.38f, 0.26f, 0.035f},
                                           {0.05f, -0.44f, 0.03f},
                                           {-0.30f, -0.33f, 0.045f},
                                           {0.29f, -0.31f, 0.03f},
                                           {-0.08f, 0.43f, 0.035f},
                                           {0.43f, -0.07f, 0.025f}}};

bool InsideSplat(float x, float y) {
    const float distance = std::sqrt(x * x + y * y);
    const float angle = std::atan2(y, x);
    float radius = BlobRadius;
    for (const Lobe& lobe : Lobes) {
        radius += lobe.Depth * std::sin(lobe.Count * angle + lobe.Phase);
    }
    if (distance <= radius) {
        return true;
    }
    return std::any_of(std::begin(Droplets), std::end(Droplets), [x, y](const Droplet& drop) {
        const float dx = x - drop.X;
        const float dy = y - drop.Y;
        return dx * dx + dy * dy <= drop.Radius * drop.Radius;
    });
}

} // namespace

std::shared_ptr<const PixelTexture> MakeStampTexture(int32_t size) {
    auto texture = std::make_shared<PixelTexture>(size, size);
    // A sample of exactly the right or top edge stays on the edge texel.
    texture->Wrap = PixelTexture::WrapMode::Clamp;
    const Rgba32 paint{255, 255, 255, 255};
    for (int32_t y = 0; y < texture->GetHeight(); ++y) {
        for (int32_t x = 0; x < texture->GetWidth(); ++x) {
            // Texel centres, as fractions of the side from the image's centre.
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            if (InsideSplat(fx, fy)) {
                texture->SetPixel(x, y, paint);
            }
        }
    }
    texture->Upload();
    return texture;
}

} // namespace tintrove
