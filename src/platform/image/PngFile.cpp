#include "platform/image/PngFile.h"

#include "platform/assets/AssetFiles.h"

#include <cstring>
#include <stb_image_write.h>

namespace tintrove {

std::optional<PixelImage> LoadPng(const std::string& path, const PngLimits& limits,
                                  std::string& error) {
    const std::optional<std::string> bytes = ReadTextFile(path, error, limits.MaxFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, limits,
                     error);
}

bool SavePng(const std::string& path, const PixelImage& image, std::string& error) {
    if (image.IsEmpty()) {
        error = "empty image";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(),
                       image.Width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace tintrove
