// A 2D texture of 8-bit RGBA pixels that the game writes and the renderer
// uploads. Rows run from the bottom row up, the order a GPU texture takes them,
// so an upload is a straight copy. Every upload records the rows written since
// the one before, so a renderer can send only those.
#pragma once

#include "platform/image/PixelImage.h"
#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tintrove {

class PixelTexture {
public:
    enum class FilterMode { Point, Bilinear };
    // How a texel index one or more past the edge resolves.
    enum class WrapMode { Clamp, Repeat };

    // Rows Begin .. End - 1; empty when End <= Begin.
    struct RowSpan {
        int32_t Begin = 0;
        int32_t End = 0;
        bool IsEmpty() const { return End <= Begin; }
        friend bool operator==(const RowSpan&, const RowSpan&) = default;
    };

    FilterMode Filter = FilterMode::Point;
    WrapMode Wrap = WrapMode::Clamp;
    bool MipMaps = false;

    PixelTexture() = default;
    // A texture of transparent black pixels; negative sizes give an empty one.
    PixelTexture(int32_t width, int32_t height);
    // The image's pixels with its rows turned over (images run top row first).
    static PixelTexture FromImage(const PixelImage& image);

    int32_t GetWidth() const { return Width; }
    int32_t GetHeight() const { return Height; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }

    // Texel (x, y), row 0 at the bottom; indices outside resolve by Wrap.
    // Transparent black for an empty texture.
    Rgba32 GetPixel(int32_t x, int32_t y) const;
    // Ignored outside the texture.
    void SetPixel(int32_t x, int32_t y, Rgba32 color);
    // Copies `rows` from `pixels`, an array laid out as this texture's own
    // (Width * Height * 4 bytes); rows outside the texture are left out.
    // Returns false, writing nothing, when `pixels` has another size.
    bool SetPixelData(const std::vector<uint8_t>& pixels, RowSpan rows);
    bool SetPixelData(const std::vector<uint8_t>& pixels) {
        return SetPixelData(pixels, {0, Height});
    }
    // The pixels to write in place (Width * Height * 4 bytes, bottom row
    // first); a writer says which rows it wrote with MarkRowsWritten.
    std::span<uint8_t> GetWritablePixels() { return Pixels; }
    // Rows outside the texture are left out.
    void MarkRowsWritten(RowSpan rows);

    // Ends a batch of writes: what was written since the last upload becomes
    // this upload's rows and the revision grows by one.
    void Upload();
    // 0 before the first upload. A renderer that saw revision R - 1 needs only
    // GetUploadedRows(); one that saw anything older needs the whole texture.
    uint64_t GetRevision() const { return Revision; }
    RowSpan GetUploadedRows() const { return UploadedRows; }
    // Rows written and not uploaded yet.
    RowSpan GetPendingRows() const { return PendingRows; }

    // Width * Height * 4 bytes, bottom row first.
    const std::vector<uint8_t>& GetPixels() const { return Pixels; }

private:
    void MarkRows(int32_t begin, int32_t end);

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
    uint64_t Revision = 0;
    RowSpan UploadedRows;
    RowSpan PendingRows;
};

} // namespace tintrove
