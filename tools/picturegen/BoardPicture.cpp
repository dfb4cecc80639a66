/*
 * Turns an illustration into a board-sized picture and a matching grid of palette colours. The art
 * is cropped to its visible part, resampled in two passes to fit the board without changing its
 * proportions, and centred. The pixels of each cell then vote for their nearest palette colour,
 * weighted by opacity. The votes are kept after the first choice, because a last pass uses them to
 * recolour cells whose colour occurs nowhere else.
 */
#include "picturegen/BoardPicture.h"

#include "palette/ColorVision.h"
#include "palette/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tintrove {

namespace {

// The comparisons are strict, so alpha 24 still counts as empty and 25 is the first visible value.
// Cropping and voting share this limit.
constexpr uint8_t VisibleAlpha = 24;
// A cell takes a colour when at least this share of it is covered.
constexpr double CoveredCell = 0.45;
// A picture's shading varies lightness far more than hue, so lightness counts
// for half in matching: a shaded colour keeps its hue, and a grey reads as
// black rather than as a dark purple.
constexpr double MatchLightnessFactor = 2.0;

// The weight is 1 at distance 0 and 0 at distances 1 and 2, so resampling to the same size returns
// the source values. Between 1 and 2 it is negative, for example -0.0625 at 1.5, which is why
// Resample must clamp its sums.
double CatmullRom(double x) {
    x = std::fabs(x);
    if (x < 1.0) {
        return 1.5 * x * x * x - 2.5 * x * x + 1.0;
    }
    if (x < 2.0) {
        return -0.5 * x * x * x + 2.5 * x * x - 4.0 * x + 2.0;
    }
    return 0.0;
}

// `Weights[k]` belongs to source position `From + k`. Positions may lie before the first pixel or
// past the last one; Resample clamps them when it reads.
struct Tap {
    int32_t From;
    std::vector<double> Weights;
};

// For each output position, the source positions and weights along one axis.
std::vector<Tap> Taps(int32_t sourceSize, int32_t size) {
    const double scale = static_cast<double>(size) / sourceSize;
    // When shrinking, the kernel is stretched so that every source pixel contributes. Going from
    // 200 to 100 pixels gives a scale of 0.5, a widening of 2 and a radius of 4; enlarging keeps
    // the radius at 2.
    const double widen = std::max(1.0, 1.0 / scale);
    const double radius = 2.0 * widen;
    std::vector<Tap> taps(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        // Lines up pixel centres rather than edges. At scale 0.5, output 0 has its centre at 0.5,
        // midway between source pixels 0 and 1, and its taps run from -3 to 4.
        const double centre = (i + 0.5) / scale - 0.5;
        Tap& tap = taps[static_cast<size_t>(i)];
        tap.From = static_cast<int32_t>(std::floor(centre - radius)) + 1;
        const auto to = static_cast<int32_t>(std::floor(centre + radius));
        double total = 0.0;
        for (int32_t s = tap.From; s <= to; ++s) {
            const double w = CatmullRom((s - centre) / widen);
            tap.Weights.push_back(w);
            total += w;
        }
        // The sampled weights need not add up to 1, so they are divided by their total; without
        // this a flat area would change brightness.
        for (double& w : tap.Weights) {
            w /= total;
        }
    }
    return taps;
}

// The key leaves alpha out, so pixels that differ only in opacity share one entry. The cache holds
// for this palette and lightness factor only. On equal distances the earlier palette entry wins.
uint32_t NearestPaletteColor(Rgba32 color, std::unordered_map<uint32_t, uint32_t>& cache) {
    const uint32_t key =
        (static_cast<uint32_t>(color.r) << 16) | (static_cast<uint32_t>(color.g) << 8) | color.b;
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    const Lab lab = SrgbToLab(color);
    uint32_t best = 0;
    double bestDistance = 1e9;
    for (const PaletteColor& entry : ShippedPalette) {
        const double d = Ciede2000(lab,
                                   SrgbToLab({static_cast<uint8_t>(entry.Packed >> 24),
                                              static_cast<uint8_t>(entry.Packed >> 16),
                                              static_cast<uint8_t>(entry.Packed >> 8), 255}),
                                   MatchLightnessFactor);
        if (d < bestDistance) {
            bestDistance = d;
            best = entry.Packed;
        }
    }
    cache.emplace(key, best);
    return best;
}

} // namespace

PixelImage CropToContent(const PixelImage& art) {
    // The bounds start inverted, so the first visible pixel sets all four. If there is none,
    // `right` stays at -1, below `left`, and an empty image is returned.
    int32_t left = art.Width;
    int32_t right = -1;
    int32_t top = art.Height;
    int32_t bottom = -1;
    for (int32_t y = 0; y < art.Height; ++y) {
        for (int32_t x = 0; x < art.Width; ++x) {
            if (art.GetPixel(x, y).a > VisibleAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return {};
    }
    // Both ends are inclusive: columns 3 to 7 make a width of 5.
    PixelImage crop(right - left + 1, bottom - top + 1);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            crop.SetPixel(x - left, y - top, art.GetPixel(x, y));
        }
    }
    return crop;
}

// The source must not be empty, since its size is a divisor in Taps and the upper limit of the
// clamps. Filtering each axis on its own costs the sum of the two tap counts per pixel instead of
// their product.
PixelImage Resample(const PixelImage& source, int32_t width, int32_t height) {
    const std::vector<Tap> columns = Taps(source.Width, width);
    const std::vector<Tap> rows = Taps(source.Height, height);
    const auto premultiplied = [&source](int32_t x, int32_t y) {
        // Taps outside the image repeat its border pixel.
        const Rgba32 c = source.GetPixel(std::clamp(x, 0, source.Width - 1),
                                         std::clamp(y, 0, source.Height - 1));
        // Colour is weighted by opacity before filtering, so the hidden colour of transparent
        // pixels does not bleed into the edges.
        const double a = c.a / 255.0;
        return std::array<double, 4>{c.r * a, c.g * a, c.b * a, static_cast<double>(c.a)};
    };
    // Across first, into a buffer of source rows by output columns.
    std::vector<std::array<double, 4>> across(static_cast<size_t>(width) *
                                              static_cast<size_t>(source.Height));
    for (int32_t y = 0; y < source.Height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Tap& tap = columns[static_cast<size_t>(x)];
            std::array<double, 4> sum{};
            for (size_t k = 0; k < tap.Weights.size(); ++k) {
                const auto p = premultiplied(tap.From + static_cast<int32_t>(k), y);
                for (size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * tap.Weights[k];
                }
            }
            across[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                sum;
        }
    }
    PixelImage out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const Tap& tap = rows[static_cast<size_t>(y)];
        for (int32_t x = 0; x < width; ++x) {
            std::array<double, 4> sum{};
            for (size_t k = 0; k < tap.Weights.size(); ++k) {
                const int32_t sy =
                    std::clamp(tap.From + static_cast<int32_t>(k), 0, source.Height - 1);
                const auto& p = across[static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                       static_cast<size_t>(x)];
                for (size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * tap.Weights[k];
                }
            }
            // The negative weights can push the sum below 0 or above 255.
            const double a = std::clamp(sum[3], 0.0, 255.0);
            const auto channel = [a](double v) {
                // Undoes the premultiplication: a sum of 50 at alpha 127.5 gives back 100. Below
                // 0.5 the stored alpha rounds to 0, so the colour is set to 0 too and a division
                // by almost nothing is avoided.
                return a < 0.5 ? uint8_t{0}
                               : static_cast<uint8_t>(std::clamp(v * 255.0 / a + 0.5, 0.0, 255.0));
            };
            out.SetPixel(
                x, y,
                {channel(sum[0]), channel(sum[1]), channel(sum[2]), static_cast<uint8_t>(a + 0.5)});
        }
    }
    return out;
}

// Picture and layout get their full size before the art is examined, so art with nothing visible
// yields a layout of zeros in the right dimensions.
BoardPicture MakeBoardPicture(const PixelImage& art, int32_t columns, int32_t rows,
                              int32_t pixelsPerCell) {
    BoardPicture board;
    const int32_t width = columns * pixelsPerCell;
    const int32_t height = rows * pixelsPerCell;
    board.Picture = PixelImage(width, height);
    board.EndLayout.assign(static_cast<size_t>(columns),
                           std::vector<uint32_t>(static_cast<size_t>(rows), 0));
    const PixelImage crop = CropToContent(art);
    if (crop.IsEmpty()) {
        return board;
    }
    // The smaller ratio makes both sides fit. A 200 by 100 crop on a 600 by 600 board scales by 3
    // to 600 by 300, leaving 150 pixels above and below.
    const double scale = std::min(static_cast<double>(width) / crop.Width,
                                  static_cast<double>(height) / crop.Height);
    // Very thin art could round to 0 pixels, so each side keeps at least one.
    const auto fittedWidth =
        std::max<int32_t>(1, static_cast<int32_t>(std::lround(crop.Width * scale)));
    const auto fittedHeight =
        std::max<int32_t>(1, static_cast<int32_t>(std::lround(crop.Height * scale)));
    const PixelImage fitted = Resample(crop, fittedWidth, fittedHeight);
    const int32_t left = (width - fittedWidth) / 2;
    const int32_t top = (height - fittedHeight) / 2;
    for (int32_t y = 0; y < fittedHeight; ++y) {
        for (int32_t x = 0; x < fittedWidth; ++x) {
            board.Picture.SetPixel(left + x, top + y, fitted.GetPixel(x, y));
        }
    }

    std::unordered_map<uint32_t, uint32_t> nearest;
    std::map<std::pair<int32_t, int32_t>, std::map<uint32_t, double>> cellVotes;
    for (int32_t cx = 0; cx < columns; ++cx) {
        for (int32_t cy = 0; cy < rows; ++cy) {
            std::map<uint32_t, double>& votes = cellVotes[{cx, cy}];
            double coverage = 0.0;
            for (int32_t py = cy * pixelsPerCell; py < (cy + 1) * pixelsPerCell; ++py) {
                for (int32_t px = cx * pixelsPerCell; px < (cx + 1) * pixelsPerCell; ++px) {
                    const Rgba32 pixel = board.Picture.GetPixel(px, py);
                    if (pixel.a <= VisibleAlpha) {
                        continue;
                    }
                    // A half-transparent pixel gives half a vote and half the coverage. With 100
                    // pixels per cell, a cell needs a coverage of 4500 to take a colour.
                    votes[NearestPaletteColor(pixel, nearest)] += pixel.a / 255.0;
                    coverage += pixel.a / 255.0;
                }
            }
            if (coverage < CoveredCell * pixelsPerCell * pixelsPerCell || votes.empty()) {
                votes.clear();
                continue;
            }
            // The map is ordered by packed value and max_element returns the first maximum, so a
            // tie goes to the smallest packed colour.
            board.EndLayout[static_cast<size_t>(cx)][static_cast<size_t>(cy)] =
                std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first;
        }
    }

    // A colour on one cell only would make a destination of one ring, which
    // takes its ring before the first move: that cell takes the next colour
    // most of its pixels are nearest to, among the colours on two cells or more.
    for (;;) {
        // Counted afresh each round, because recolouring a cell changes the totals. The loop ends
        // because every round removes one colour from the layout and brings in no new one.
        std::map<uint32_t, int> counts;
        for (const auto& column : board.EndLayout) {
            for (const uint32_t color : column) {
                // Empty cells add 0, so the entry for colour 0 never reaches 1 and cannot be
                // picked as the lone colour.
                counts[color] += color != 0 ? 1 : 0;
            }
        }
        const auto lone = std::find_if(counts.begin(), counts.end(),
                                       [](const auto& entry) { return entry.second == 1; });
        if (lone == counts.end()) {
            break;
        }
        for (auto& [cell, votes] : cellVotes) {
            uint32_t& color =
                board.EndLayout[static_cast<size_t>(cell.first)][static_cast<size_t>(cell.second)];
            if (color != lone->first) {
                continue;
            }
            uint32_t next = 0;
            double nextVotes = 0.0;
            for (const auto& [candidate, weight] : votes) {
                // Looking up a candidate may insert it into `counts`, which leaves `lone` valid
                // because map iterators survive insertion. A lone brown cell with 60 votes for
                // brown and 30 for red turns red if red is on two cells or more.
                if (candidate != color && counts[candidate] >= 2 && weight > nextVotes) {
                    next = candidate;
                    nextVotes = weight;
                }
            }
            // If no candidate qualifies, this is 0 and the cell becomes empty.
            color = next;
        }
    }
    return board;
}

} // namespace tintrove
