// Reading a PNG from its bytes without trusting them: the header and every
// chunk are checked, and the pixel data inflated into a buffer no larger than
// the declared size needs, before anything is decoded. A file from outside
// costs at most what its limits allow and every refusal says why.
#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tintrove {

struct PngLimits {
    // Columns and rows each; a larger declared size is refused from the header.
    int32_t MaxSide = 4096;
    int64_t MaxFileBytes = int64_t{64} << 20;
};

// What the header chunk declares.
struct PngHeader {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitDepth = 0;
    int32_t ColorType = 0;
    bool Interlaced = false;
};

// The header of `bytes` (the signature and the IHDR chunk), or nullopt with
// `error` saying why it is no PNG the game takes: another format, cut short, a
// damaged or impossible header, a size of zero or beyond `limits`.
std::optional<PngHeader> ReadPngHeader(std::span<const uint8_t> bytes, const PngLimits& limits,
                                       std::string& error);

// The picture as 8-bit RGBA, or nullopt with `error` set to the reason.
std::optional<PixelImage> DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits,
                                    std::string& error);

} // namespace tintrove
