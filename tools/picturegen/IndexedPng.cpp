/*
 * Cuts an RGBA image down to a few colours and writes images as palette PNGs. Both jobs identify a
 * pixel by a packed 32-bit key in which all fully transparent pixels share the value 0. Reduction
 * counts the distinct keys, splits them into groups, refines the group means and maps each source
 * key to its final colour. Saving numbers the distinct keys, then hands finished buffers to
 * libpng. An image with more than 256 keys has to be reduced before it can be saved.
 */
#include "picturegen/IndexedPng.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <png.h>
#include <unordered_map>
#include <vector>

namespace tintrove {

namespace {

// Colours are reduced premultiplied, so every fully transparent pixel is one
// colour and faint edge pixels weigh little.
using Premultiplied = std::array<double, 4>;

// Alpha stays on the 0 to 255 scale, so all four channels have the same range and Distance treats
// them alike. Red 200 at alpha 51 becomes 200 * 0.2 = 40.
Premultiplied Premultiply(Rgba32 c) {
    const double a = c.a / 255.0;
    return {c.r * a, c.g * a, c.b * a, static_cast<double>(c.a)};
}

// Undoes Premultiply with rounding: 40 at alpha 51 gives 40 * 255 / 51 = 200. Zero alpha is
// handled apart because it would divide by zero.
Rgba32 Straight(const Premultiplied& p) {
    const double a = std::clamp(p[3], 0.0, 255.0);
    const auto channel = [a](double v) {
        return a <= 0.0 ? uint8_t{0}
                        : static_cast<uint8_t>(std::clamp(v * 255.0 / a + 0.5, 0.0, 255.0));
    };
    return {channel(p[0]), channel(p[1]), channel(p[2]), static_cast<uint8_t>(a + 0.5)};
}

// The distance stays squared, since callers only compare distances and the order is the same
// without the root.
double Distance(const Premultiplied& x, const Premultiplied& y) {
    double sum = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        sum += (x[i] - y[i]) * (x[i] - y[i]);
    }
    return sum;
}

// A visible colour has a nonzero alpha in its low byte, so it can never collide with the 0 that
// stands for clear.
uint32_t Key(Rgba32 c) {
    if (c.a == 0) {
        return 0;
    }
    return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
           (static_cast<uint32_t>(c.b) << 8) | c.a;
}

Rgba32 FromKey(uint32_t key) {
    return {static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
            static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
}

// One distinct colour with the number of pixels that have it. Source keeps the original key,
// because sorting moves the entries around and the final mapping must still find its pixels.
struct Weighted {
    Premultiplied Value;
    double Count;
    uint32_t Source;
};

// The mean is weighted by pixel count: 10 on three pixels and 50 on one give 20. The range must
// not be empty, or the total would be zero.
Premultiplied Mean(const std::vector<Weighted>& colors, size_t begin, size_t end) {
    Premultiplied sum{};
    double total = 0.0;
    for (size_t i = begin; i < end; ++i) {
        for (size_t c = 0; c < 4; ++c) {
            sum[c] += colors[i].Value[c] * colors[i].Count;
        }
        total += colors[i].Count;
    }
    for (double& v : sum) {
        v /= total;
    }
    return sum;
}

} // namespace

PixelImage ReduceColors(const PixelImage& image, int colors) {
    std::unordered_map<uint32_t, double> counts;
    for (int32_t y = 0; y < image.Height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            counts[Key(image.GetPixel(x, y))] += 1.0;
        }
    }
    // Clear pixels stay out of the averaging and take one place of the budget: 24 colours leave 23
    // for the rest.
    const bool hasClear = counts.contains(0);
    // Holds every colour with alpha above zero, translucent ones included.
    std::vector<Weighted> opaque;
    for (const auto& [key, count] : counts) {
        if (key != 0) {
            opaque.push_back({Premultiply(FromKey(key)), count, key});
        }
    }
    const size_t wanted = static_cast<size_t>(std::max(1, colors - (hasClear ? 1 : 0)));

    // Median cut: split the box with the widest spread of pixels at its
    // weighted median along that channel.
    struct Box {
        size_t Begin;
        size_t End;
    };
    // Boxes are half-open ranges that together cover `opaque` without overlap, so sorting inside
    // one box leaves the others intact.
    std::vector<Box> boxes = {{0, opaque.size()}};
    while (boxes.size() < wanted) {
        // An index past the last box means that nothing can be split; the loop then ends with
        // fewer boxes than wanted.
        size_t widest = boxes.size();
        size_t channel = 0;
        double widestScore = 0.0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].End - boxes[b].Begin < 2) {
                continue;
            }
            double pixels = 0.0;
            for (size_t i = boxes[b].Begin; i < boxes[b].End; ++i) {
                pixels += opaque[i].Count;
            }
            for (size_t c = 0; c < 4; ++c) {
                double low = 1e9;
                double high = -1e9;
                for (size_t i = boxes[b].Begin; i < boxes[b].End; ++i) {
                    low = std::min(low, opaque[i].Value[c]);
                    high = std::max(high, opaque[i].Value[c]);
                }
                // The root lets large areas count without drowning small vivid ones: a spread of
                // 100 over 400 pixels scores 2000, a spread of 200 over 64 pixels scores 1600.
                const double score = (high - low) * std::sqrt(pixels);
                if (score > widestScore) {
                    widestScore = score;
                    widest = b;
                    channel = c;
                }
            }
        }
        if (widest == boxes.size()) {
            break;
        }
        const Box box = boxes[widest];
        const auto begin = opaque.begin() + static_cast<std::ptrdiff_t>(box.Begin);
        const auto end = opaque.begin() + static_cast<std::ptrdiff_t>(box.End);
        std::sort(begin, end, [channel](const Weighted& x, const Weighted& y) {
            return x.Value[channel] < y.Value[channel];
        });
        double total = 0.0;
        for (auto it = begin; it != end; ++it) {
            total += it->Count;
        }
        double running = 0.0;
        size_t split = box.Begin + 1;
        // Stopping before the last entry leaves both halves with at least one colour. Counts 5, 1,
        // 1 split after the first; counts 1, 1, 5 never reach half of 7 in the loop and split
        // after the second.
        for (size_t i = box.Begin; i + 1 < box.End; ++i) {
            running += opaque[i].Count;
            split = i + 1;
            if (running >= total / 2.0) {
                break;
            }
        }
        boxes[widest] = {box.Begin, split};
        boxes.push_back({split, box.End});
    }
    std::vector<Premultiplied> palette;
    for (const Box& box : boxes) {
        // Only an image without visible pixels leaves an empty box; the palette is then empty too.
        if (box.End > box.Begin) {
            palette.push_back(Mean(opaque, box.Begin, box.End));
        }
    }

    // A few rounds of moving each colour to the mean of the pixels nearest it.
    std::vector<size_t> nearest(opaque.size(), 0);
    for (int round = 0; round < 4 && !palette.empty(); ++round) {
        for (size_t i = 0; i < opaque.size(); ++i) {
            double best = 1e18;
            for (size_t p = 0; p < palette.size(); ++p) {
                const double d = Distance(opaque[i].Value, palette[p]);
                if (d < best) {
                    best = d;
                    nearest[i] = p;
                }
            }
        }
        // Sums are gathered apart from the palette, so every colour in a round is assigned against
        // the same positions.
        std::vector<Premultiplied> sums(palette.size(), Premultiplied{});
        std::vector<double> weights(palette.size(), 0.0);
        for (size_t i = 0; i < opaque.size(); ++i) {
            for (size_t c = 0; c < 4; ++c) {
                sums[nearest[i]][c] += opaque[i].Value[c] * opaque[i].Count;
            }
            weights[nearest[i]] += opaque[i].Count;
        }
        for (size_t p = 0; p < palette.size(); ++p) {
            // A palette colour that attracted no pixels keeps its place, which also avoids a
            // division by zero.
            if (weights[p] > 0.0) {
                for (size_t c = 0; c < 4; ++c) {
                    palette[p][c] = sums[p][c] / weights[p];
                }
            }
        }
    }

    // The nearest colour is searched again because the last round moved the palette after
    // `nearest` was filled. Key 0 is entered up front, so clear pixels need no search.
    std::unordered_map<uint32_t, Rgba32> mapped = {{0, Rgba32{}}};
    for (const Weighted& color : opaque) {
        size_t best = 0;
        double bestDistance = 1e18;
        for (size_t p = 0; p < palette.size(); ++p) {
            const double d = Distance(color.Value, palette[p]);
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        Rgba32 out = Straight(palette[best]);
        if (out.a == 0) {
            out = {};
        }
        mapped[color.Source] = out;
    }
    PixelImage reduced(image.Width, image.Height);
    for (int32_t y = 0; y < image.Height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            const uint32_t key = Key(image.GetPixel(x, y));
            const auto found = mapped.find(key);
            reduced.SetPixel(x, y, found != mapped.end() ? found->second : Rgba32{});
        }
    }
    return reduced;
}

namespace {

// libpng reports errors by a long jump back into this function, so nothing
// with a destructor lives here: the caller prepares every buffer.
bool WritePalettePng(FILE* file, png_uint_32 width, png_uint_32 height, int depth,
                     const png_color* colors, int colorCount, const png_byte* alphas,
                     int alphaCount, const png_byte* indices) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng errors raised further down return here with a nonzero setjmp result, so this one
    // branch cleans up after a failed allocation and a failed write alike.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colors, colorCount);
    if (alphaCount > 0) {
        png_set_tRNS(png, info, alphas, alphaCount, nullptr);
    }
    // Runs of one index compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    // The caller passes one byte per pixel at every depth; packing makes libpng squeeze them,
    // eight to a byte at depth 1.
    if (depth < 8) {
        png_set_packing(png);
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        png_write_row(png, indices + static_cast<size_t>(y) * width);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool SaveIndexedPng(const std::string& path, const PixelImage& image, std::string& error) {
    std::map<uint32_t, uint8_t> index;
    for (int32_t y = 0; y < image.Height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            index.emplace(Key(image.GetPixel(x, y)), 0);
        }
    }
    // Indices are single bytes. Checking before the file is opened leaves an existing file at this
    // path untouched.
    if (index.size() > 256) {
        error = path + ": " + std::to_string(index.size()) + " colours do not fit an indexed PNG";
        return false;
    }
    // Entries with transparency first, so the transparency table stays short.
    std::vector<Rgba32> entries;
    for (const auto& [key, at] : index) {
        entries.push_back(FromKey(key));
    }
    // The transparency table covers the first palette entries and the rest count as opaque. With
    // alphas 255, 0 and 128 the opaque entry moves last and the table needs two bytes instead of
    // three.
    std::stable_sort(entries.begin(), entries.end(),
                     [](Rgba32 x, Rgba32 y) { return (x.a == 255) < (y.a == 255); });
    std::vector<png_color> colors;
    std::vector<png_byte> alphas;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Replaces the placeholder 0 with the sorted position, which has to happen before the
        // pixels are looked up below.
        index[Key(entries[i])] = static_cast<uint8_t>(i);
        colors.push_back({entries[i].r, entries[i].g, entries[i].b});
        if (entries[i].a != 255) {
            alphas.push_back(entries[i].a);
        }
    }
    std::vector<png_byte> indices;
    indices.reserve(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
    for (int32_t y = 0; y < image.Height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            indices.push_back(index[Key(image.GetPixel(x, y))]);
        }
    }
    // Takes the smallest depth that can number all entries: 5 colours need 4 bits, 17 need 8.
    const int depth = entries.size() <= 2    ? 1
                      : entries.size() <= 4  ? 2
                      : entries.size() <= 16 ? 4
                                             : 8;

    FILE* file = std::fopen(path.c_str(), "wb");
    // WritePalettePng leaves the file open whether it succeeds or not. The test below calls fclose
    // before it looks at `written`, so the handle is closed after a failed write as well.
    const bool written =
        file != nullptr &&
        WritePalettePng(file, static_cast<png_uint_32>(image.Width),
                        static_cast<png_uint_32>(image.Height), depth, colors.data(),
                        static_cast<int>(colors.size()), alphas.data(),
                        static_cast<int>(alphas.size()), indices.data());
    // A full disk may only show when the last bytes are flushed.
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        error = path + ": cannot write the PNG";
        return false;
    }
    return true;
}

} // namespace tintrove
