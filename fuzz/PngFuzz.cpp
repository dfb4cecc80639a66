// The PNG reader the level pictures go through. The first byte's low bit asks
// for every chunk's CRC to be set right first, so mutations reach the decoder
// and not only the CRC check. A picture that reads is within its limits and
// agrees with its header; one that does not says why, the same way each time.
#include "FuzzCheck.h"
#include "platform/image/PngReader.h"

#include <string>
#include <vector>

namespace {

uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFu;
}

void FixCrcs(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint64_t length = (uint64_t{png[at]} << 24) | (uint64_t{png[at + 1]} << 16) |
                                (uint64_t{png[at + 2]} << 8) | uint64_t{png[at + 3]};
        if (length > png.size() - at - 12) {
            return;
        }
        const uint32_t crc = Crc(png.data() + at + 4, length + 4);
        for (int i = 0; i < 4; ++i) {
            png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> png(data + 1, data + size);
    if ((data[0] & 1u) != 0) {
        FixCrcs(png);
    }
    const PngLimits limits{64, int64_t{1} << 20};
    std::string error;
    const std::optional<PixelImage> image = DecodePng(png, limits, error);
    std::string headerError;
    const std::optional<PngHeader> header = ReadPngHeader(png, limits, headerError);
    if (image) {
        fuzz::Check(image->Width >= 1 && image->Width <= limits.MaxSide && image->Height >= 1 &&
                        image->Height <= limits.MaxSide,
                    "a picture read is within its limits");
        fuzz::Check(image->Pixels.size() == size_t(image->Width) * size_t(image->Height) * 4,
                    "four bytes a pixel");
        fuzz::Check(header && header->Width == image->Width && header->Height == image->Height,
                    "a picture read has the size its header declares");
    } else {
        fuzz::Check(!error.empty(), "a refused picture says why");
        fuzz::Check(header || headerError == error, "a refused header gives its reason");
        std::string again;
        fuzz::Check(!DecodePng(png, limits, again) && again == error,
                    "the same bytes are refused for the same reason");
    }
    return 0;
}
