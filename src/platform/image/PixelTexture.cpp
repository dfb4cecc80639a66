// Writing, reading and uploading the pixels of a texture, with the rows each
// upload carries.
#include "platform/image/PixelTexture.h"

#include <algorithm>
#include <cstring>

namespace tintrove {

namespace {

// `size` must be above zero. The remainder of a negative index is negative in C++, hence the
// correction: with size 4, index -1 repeats to 3 and clamps to 0.
int32_t Resolve(int32_t index, int32_t size, PixelTexture::WrapMode wrap) {
    if (wrap == PixelTexture::WrapMode::Repeat) {
        const int32_t r = index % size;
        return r < 0 ? r + size : r;
    }
    return std::clamp(index, 0, size - 1);
}

} // namespace

// Pixels is sized from the clamped members, not the arguments, which relies on Width and Height
// being declared before it.
PixelTexture::PixelTexture(int32_t width, int32_t height)
    : Width(std::max(width, 0)), Height(std::max(height, 0)),
      Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4, 0) {}

PixelTexture PixelTexture::FromImage(const PixelImage& image) {
    // The image's fields are public, so its byte count may disagree with its size; the row copies
    // below would then read out of bounds.
    if (image.IsEmpty() ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
        return {};
    }
    PixelTexture texture(image.Width, image.Height);
    const size_t rowBytes = static_cast<size_t>(image.Width) * 4;
    for (int32_t y = 0; y < image.Height; ++y) {
        std::memcpy(texture.Pixels.data() + static_cast<size_t>(y) * rowBytes,
                    image.Pixels.data() + static_cast<size_t>(image.Height - 1 - y) * rowBytes,
                    rowBytes);
    }
    // All rows start as pending, so the first Upload covers the whole texture.
    texture.MarkRows(0, texture.Height);
    return texture;
}

Rgba32 PixelTexture::GetPixel(int32_t x, int32_t y) const {
    // This must come before Resolve, which would divide by a zero size.
    if (IsEmpty()) {
        return {};
    }
    const size_t at = (static_cast<size_t>(Resolve(y, Height, Wrap)) * static_cast<size_t>(Width) +
                       static_cast<size_t>(Resolve(x, Width, Wrap))) *
                      4;
    return {Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
}

// Wrap applies to reads only; a write past the edge is dropped, not folded back in.
void PixelTexture::SetPixel(int32_t x, int32_t y, Rgba32 color) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return;
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    Pixels[at] = color.r;
    Pixels[at + 1] = color.g;
    Pixels[at + 2] = color.b;
    Pixels[at + 3] = color.a;
    MarkRows(y, y + 1);
}

// `pixels` is always a full-size array, even for a few rows, since the same byte offset serves
// source and target. A span with no rows inside the texture succeeds and marks nothing.
bool PixelTexture::SetPixelData(const std::vector<uint8_t>& pixels, RowSpan rows) {
    if (pixels.size() != Pixels.size()) {
        return false;
    }
    const int32_t begin = std::max(rows.Begin, 0);
    const int32_t end = std::min(rows.End, Height);
    if (end <= begin) {
        return true;
    }
    const size_t rowBytes = static_cast<size_t>(Width) * 4;
    const size_t from = static_cast<size_t>(begin) * rowBytes;
    std::memcpy(Pixels.data() + from, pixels.data() + from,
                static_cast<size_t>(end - begin) * rowBytes);
    MarkRows(begin, end);
    return true;
}

void PixelTexture::MarkRowsWritten(RowSpan rows) {
    const int32_t begin = std::max(rows.Begin, 0);
    const int32_t end = std::min(rows.End, Height);
    if (end > begin) {
        MarkRows(begin, end);
    }
}

// The revision grows even when nothing was written; the uploaded rows are then empty.
void PixelTexture::Upload() {
    UploadedRows = PendingRows;
    PendingRows = {};
    ++Revision;
}

// One span covers all writes, so marking rows 0-2 and then 8-10 also includes those between. An
// empty span is replaced, not merged, because its Begin of 0 would stretch the result down to row
// 0.
void PixelTexture::MarkRows(int32_t begin, int32_t end) {
    if (PendingRows.IsEmpty()) {
        PendingRows = {begin, end};
    } else {
        PendingRows = {std::min(PendingRows.Begin, begin), std::max(PendingRows.End, end)};
    }
}

} // namespace tintrove
