#include "content/GameSprites.h"

#include "content/SpriteShapes.h"
#include "content/SymbolSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace tintrove {

namespace {

using namespace spriteshapes;

constexpr float Pi = std::numbers::pi_v<float>;

// Shapes are signed distances in image pixels, so edges are anti-aliased by one pixel.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float Band(float distance, float width) {
    return std::clamp(1.0f + distance / width, 0.0f, 1.0f); // 1 at the edge, 0 `width` inside
}

// A grey level and its coverage; `Over` lays one on another.
struct Ink {
    float Level = 0.0f;
    float Alpha = 0.0f;
};

Ink Over(Ink top, Ink bottom) {
    const float alpha = top.Alpha + bottom.Alpha * (1.0f - top.Alpha);
    if (alpha <= 0.0f) {
        return {};
    }
    return {(top.Level * top.Alpha + bottom.Level * bottom.Alpha * (1.0f - top.Alpha)) / alpha,
            alpha};
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// An image painted per pixel centre, from -size/2 to size/2 with up as +y.
std::shared_ptr<const PixelImage> Paint(int32_t width, int32_t height,
                                        const std::function<Ink(Vec2)>& shade) {
    auto image = std::make_shared<PixelImage>(width, height);
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f - halfWidth,
                         halfHeight - (static_cast<float>(y) + 0.5f)};
            const Ink ink = shade(p);
            const uint8_t level = ToByte(ink.Level);
            image->SetPixel(x, y, {level, level, level, ToByte(ink.Alpha)});
        }
    }
    return image;
}

std::shared_ptr<const PixelImage> Paint(int32_t size, const std::function<Ink(Vec2)>& shade) {
    return Paint(size, size, shade);
}

// A white shape with a soft shadow below it, for icons laid on a coloured face.
std::shared_ptr<const PixelImage> Glyph(const std::function<float(Vec2)>& shape) {
    return Paint(128, [&shape](Vec2 p) {
        const Ink glyph{1.0f, Coverage(shape(p))};
        const Ink shadow{0.0f, 0.22f * Coverage(shape(p + Vec2{0.0f, 4.0f}) - 1.0f)};
        return Over(glyph, shadow);
    });
}

// Struck through: the shape with a gap cut around a diagonal bar, then the bar.
std::function<float(Vec2)> StruckThrough(std::function<float(Vec2)> shape) {
    return [shape = std::move(shape)](Vec2 p) {
        const float bar = Capsule(p, {-42.0f, 42.0f}, {42.0f, -42.0f}, 6.0f);
        return std::min(std::max(shape(p), -(bar - 7.0f)), bar);
    };
}

std::shared_ptr<const PixelImage> TileImage() {
    return Paint(128, [](Vec2 p) {
        const float d = RoundBox(p, {}, {62.0f, 62.0f}, 20.0f);
        const float rim = Band(d, 10.0f);
        return Ink{0.96f + 0.04f * (p.y / 64.0f) - 0.10f * rim * rim, Coverage(d)};
    });
}

std::shared_ptr<const PixelImage> OutlineImage() {
    return Paint(128, [](Vec2 p) {
        const float d = RoundBox(p, {}, {62.0f, 62.0f}, 20.0f);
        return Ink{1.0f, Coverage(d) - Coverage(d + 4.0f)};
    });
}

// A round button face with a soft lower lip, nine-sliced so it stays round at any size.
std::shared_ptr<const PixelImage> ButtonImage() {
    return Paint(192, [](Vec2 p) {
        const float d = RoundBox(p, {}, {94.0f, 94.0f}, 90.0f);
        const float lip = std::clamp((-p.y - 40.0f) / 50.0f, 0.0f, 1.0f) * Band(d, 14.0f);
        const float gloss = std::clamp((p.y - 30.0f) / 60.0f, 0.0f, 1.0f) * 0.06f;
        return Ink{1.0f - 0.22f * lip + gloss, Coverage(d)};
    });
}

std::shared_ptr<const PixelImage> PanelImage() {
    return Paint(128, [](Vec2 p) {
        return Ink{1.0f, Coverage(RoundBox(p, {}, {62.0f, 62.0f}, 40.0f))};
    });
}

// A card with round corners, a faint lower edge and a soft shadow around it;
// the shadow's margin is part of the image, so the card looks a little smaller
// than its rectangle.
std::shared_ptr<const PixelImage> CardImage() {
    return Paint(256, [](Vec2 p) {
        const float d = RoundBox(p, {}, {112.0f, 112.0f}, 56.0f);
        const float lip = std::clamp((-p.y - 100.0f) / 10.0f, 0.0f, 1.0f) * Band(d, 10.0f);
        const Ink card{1.0f - 0.07f * lip, Coverage(d)};
        const float shadowDistance = RoundBox(p + Vec2{0.0f, 5.0f}, {}, {112.0f, 112.0f}, 56.0f);
        const float fade = std::clamp(1.0f - shadowDistance / 14.0f, 0.0f, 1.0f);
        return Over(card, Ink{0.0f, 0.16f * fade * fade});
    });
}

// A cartoon hand pointing up with its index finger, white with a dark outline.
std::shared_ptr<const PixelImage> HandImage() {
    return Paint(128, [](Vec2 p) {
        const Vec2 q = Rotate(p, 0.18f); // leaning a little, as a hand rests
        const float finger = Capsule(q, {-8.0f, 0.0f}, {-8.0f, 46.0f}, 12.5f);
        const float palm = RoundBox(q, {6.0f, -26.0f}, {28.0f, 24.0f}, 15.0f);
        const float middle = Capsule(q, {8.0f, -4.0f}, {12.0f, 6.0f}, 10.0f);
        const float ring = Capsule(q, {22.0f, -8.0f}, {25.0f, 0.0f}, 9.5f);
        const float little = Capsule(q, {34.0f, -14.0f}, {35.0f, -8.0f}, 8.0f);
        const float thumb = Capsule(q, {-20.0f, -32.0f}, {-32.0f, -8.0f}, 9.0f);
        const float hand = std::min({finger, palm, middle, ring, little, thumb});
        const float cuff = RoundBox(q, {6.0f, -56.0f}, {24.0f, 7.0f}, 3.0f);
        const float outline = std::clamp(hand + 4.0f, 0.0f, 1.0f);
        const Ink fill{1.0f - 0.72f * outline, Coverage(hand)};
        const Ink sleeve{0.28f, Coverage(cuff)};
        const Ink shadow{0.0f, 0.18f * Coverage(std::min(hand, cuff) + 1.0f)};
        return Over(sleeve, Over(fill, shadow));
    });
}

std::shared_ptr<const PixelImage> GearImage() {
    return Glyph([](Vec2 p) {
        float gear = Circle(p, {}, 30.0f);
        for (int tooth = 0; tooth < 8; ++tooth) {
            const Vec2 q = Rotate(p, -2.0f * Pi * static_cast<float>(tooth) / 8.0f);
            gear = std::min(gear, RoundBox(q, {0.0f, 36.0f}, {9.0f, 10.0f}, 3.0f));
        }
        return std::max(gear, -Circle(p, {}, 12.0f));
    });
}

float MusicNote(Vec2 p) {
    const auto head = [&p](Vec2 centre) {
        const Vec2 q = Rotate(p - centre, -0.35f);
        return (Vec2{q.x, q.y * 1.35f}.Length() - 14.0f) / 1.2f;
    };
    const float heads = std::min(head({-24.0f, -30.0f}), head({26.0f, -22.0f}));
    const float stems = std::min(Capsule(p, {-12.0f, -28.0f}, {-12.0f, 34.0f}, 4.0f),
                                 Capsule(p, {38.0f, -20.0f}, {38.0f, 42.0f}, 4.0f));
    const float beam =
        Polygon(p, {{-16.0f, 22.0f}, {42.0f, 32.0f}, {42.0f, 48.0f}, {-16.0f, 38.0f}});
    return std::min({heads, stems, beam});
}

float Speaker(Vec2 p) {
    return Polygon(p, {{-44.0f, -13.0f},
                       {-28.0f, -13.0f},
                       {-6.0f, -34.0f},
                       {-6.0f, 34.0f},
                       {-28.0f, 13.0f},
                       {-44.0f, 13.0f}}) -
           3.0f;
}

std::function<float(Vec2)> SpeakerWithWaves(int waves) {
    return [waves](Vec2 p) {
        float d = Speaker(p);
        for (int k = 0; k < waves; ++k) {
            d = std::min(d,
                         Arc(p, {-6.0f, 0.0f}, 18.0f + 14.0f * static_cast<float>(k), 0.8f, 4.5f));
        }
        return d;
    };
}

float SpeakerMuted(Vec2 p) {
    return std::min({Speaker(p), Capsule(p, {14.0f, -16.0f}, {42.0f, 16.0f}, 5.0f),
                     Capsule(p, {14.0f, 16.0f}, {42.0f, -16.0f}, 5.0f)});
}

float Phone(Vec2 p) {
    return std::abs(RoundBox(p, {}, {19.0f, 33.0f}, 7.0f)) - 4.5f;
}

float PhoneShaking(Vec2 p) {
    float d = Phone(p);
    for (const float side : {-1.0f, 1.0f}) {
        const std::array<Vec2, 5> zigzag = {Vec2{30.0f * side, -22.0f}, Vec2{39.0f * side, -11.0f},
                                            Vec2{30.0f * side, 0.0f}, Vec2{39.0f * side, 11.0f},
                                            Vec2{30.0f * side, 22.0f}};
        for (size_t i = 0; i + 1 < zigzag.size(); ++i) {
            d = std::min(d, Capsule(p, zigzag[i], zigzag[i + 1], 3.5f));
        }
    }
    return d;
}

// Three of the colour symbols together, for the setting that shows them.
float SymbolTrio(Vec2 p) {
    const auto at = [&p](SymbolShape shape, Vec2 centre) {
        constexpr float Scale = 0.8f;
        return SymbolDistance(shape, (p - centre) / Scale) * Scale;
    };
    return std::min({at(SymbolShape::Triangle, {-23.0f, 16.0f}),
                     at(SymbolShape::Circle, {23.0f, 16.0f}),
                     at(SymbolShape::Square, {0.0f, -22.0f})});
}

// A five-pointed star with rounded points and a soft bevel at its rim.
std::shared_ptr<const PixelImage> StarImage() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = Pi * 0.5f + Pi * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? 54.0f : 23.0f;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - 4.0f);
    }
    return Paint(128, [points](Vec2 p) {
        const float d = Polygon(p, points) - 5.0f;
        const float bevel = Band(d, 7.0f);
        return Ink{0.92f + 0.08f * (p.y / 64.0f) - 0.16f * bevel * bevel, Coverage(d)};
    });
}

// A bold check mark with round ends, as a full stand shows it.
std::shared_ptr<const PixelImage> CheckImage() {
    return Paint(64, [](Vec2 p) {
        const float d = std::min(Capsule(p, {-19.0f, 1.0f}, {-6.0f, -13.0f}, 6.5f),
                                 Capsule(p, {-6.0f, -13.0f}, {20.0f, 15.0f}, 6.5f));
        return Ink{1.0f, Coverage(d)};
    });
}

// A coin seen face on: a darker rim, a groove and a light from the top left.
std::shared_ptr<const PixelImage> CoinImage() {
    return Paint(128, [](Vec2 p) {
        const float d = Circle(p, {}, 60.0f);
        const float rim = d > -9.0f ? 0.78f : 1.0f;
        const float groove = 1.0f - 0.2f * Coverage(std::abs(p.Length() - 40.0f) - 2.0f);
        const float light = 0.06f * Dot(p, Vec2{-0.6f, 0.8f}) / 60.0f;
        return Ink{rim * groove * (0.94f + light), Coverage(d)};
    });
}

// A band lit from above; it stretches with the bar it fills.
std::shared_ptr<const PixelImage> BarImage() {
    return Paint(64, 32, [](Vec2 p) {
        const float top = std::clamp((p.y - 4.0f) / 12.0f, 0.0f, 1.0f);
        return Ink{0.9f + 0.1f * top, 1.0f};
    });
}

// A ring seen from above: a torus lit from the upper left with a glossy spot,
// so the colour it is tinted reads as one of the board's rings.
std::shared_ptr<const PixelImage> SwatchImage() {
    return Paint(128, [](Vec2 p) {
        constexpr float Middle = 40.0f;
        constexpr float Tube = 19.0f;
        const float r = p.Length();
        const float d = std::abs(r - Middle) - Tube;
        const float t = std::clamp((r - Middle) / Tube, -1.0f, 1.0f);
        const float h = std::sqrt(std::max(1.0f - t * t, 0.0f));
        const Vec2 u = r > 1e-3f ? p / r : Vec2{};
        const float nx = u.x * t;
        const float ny = u.y * t;
        const float diffuse = std::max(0.0f, -0.42f * nx + 0.5f * ny + 0.76f * h);
        const float spot = std::pow(std::max(0.0f, -0.3f * nx + 0.45f * ny + 0.84f * h), 40.0f);
        return Ink{0.4f + 0.6f * diffuse + 0.4f * spot, Coverage(d)};
    });
}

// The slider's groove: a thin pill across the middle of a nine-sliced strip.
std::shared_ptr<const PixelImage> SliderTrackImage() {
    return Paint(160, 80, [](Vec2 p) {
        const float d = Capsule(p, {-64.0f, 0.0f}, {64.0f, 0.0f}, 14.0f);
        const float inset = std::clamp(p.y / 14.0f, 0.0f, 1.0f);
        return Ink{0.95f - 0.15f * inset, Coverage(d)};
    });
}

std::shared_ptr<const PixelImage> SliderHandleImage() {
    return Paint(96, [](Vec2 p) {
        const float d = Circle(p, {0.0f, 3.0f}, 40.0f);
        const float lip = std::clamp((-p.y - 14.0f) / 24.0f, 0.0f, 1.0f) * Band(d, 10.0f);
        const Ink knob{1.0f - 0.2f * lip, Coverage(d)};
        const float fade = std::clamp(1.0f - Circle(p, {0.0f, -1.0f}, 40.0f) / 6.0f, 0.0f, 1.0f);
        return Over(knob, Ink{0.0f, 0.25f * fade});
    });
}

} // namespace

const std::map<std::string, Sprite, std::less<>>& GameSprites() {
    // Painted once for the whole run, on first use: every scene built in it
    // shares the same images.
    static const std::map<std::string, Sprite, std::less<>> sprites = [] {
        std::map<std::string, Sprite, std::less<>> all;
        const auto add = [&all](const char* name, std::shared_ptr<const PixelImage> image,
                                float border) {
            Sprite& sprite = all[name];
            sprite.Name = name;
            sprite.Image = std::move(image);
            sprite.Border = border;
        };
        add(SpriteNames::Tile, TileImage(), 0.0f);
        add(SpriteNames::TileOutline, OutlineImage(), 0.0f);
        add(SpriteNames::ButtonRound, ButtonImage(), 95.0f);
        add(SpriteNames::Panel, PanelImage(), 60.0f);
        add(SpriteNames::PopupCard, CardImage(), 100.0f);
        add(SpriteNames::Hand, HandImage(), 0.0f);
        add(SpriteNames::Gear, GearImage(), 0.0f);
        add(SpriteNames::Star, StarImage(), 0.0f);
        add(SpriteNames::Check, CheckImage(), 0.0f);
        add(SpriteNames::Coin, CoinImage(), 0.0f);
        add(SpriteNames::BarFill, BarImage(), 0.0f);
        add(SpriteNames::RingSwatch, SwatchImage(), 0.0f);
        add(SpriteNames::SliderTrack, SliderTrackImage(), 40.0f);
        add(SpriteNames::SliderHandle, SliderHandleImage(), 0.0f);
        add(SpriteNames::MusicOn, Glyph(MusicNote), 0.0f);
        add(SpriteNames::MusicOff, Glyph(StruckThrough(MusicNote)), 0.0f);
        add(SpriteNames::SoundOff, Glyph(SpeakerMuted), 0.0f);
        add(SpriteNames::SoundLow, Glyph(SpeakerWithWaves(1)), 0.0f);
        add(SpriteNames::SoundMedium, Glyph(SpeakerWithWaves(2)), 0.0f);
        add(SpriteNames::SoundHigh, Glyph(SpeakerWithWaves(3)), 0.0f);
        add(SpriteNames::VibrationOn, Glyph(PhoneShaking), 0.0f);
        add(SpriteNames::VibrationOff, Glyph(StruckThrough(Phone)), 0.0f);
        add(SpriteNames::SymbolsOn, Glyph(SymbolTrio), 0.0f);
        add(SpriteNames::SymbolsOff, Glyph(StruckThrough(SymbolTrio)), 0.0f);
        return all;
    }();
    return sprites;
}

Sprite GameSprite(std::string_view name) {
    const auto& sprites = GameSprites();
    const auto found = sprites.find(name);
    return found != sprites.end() ? found->second : Sprite{std::string(name), "", nullptr};
}

} // namespace tintrove
