/*
 * Carries pictures between disk and memory. Loading reads the file under its byte limit and leaves
 * every PNG check to DecodePng; saving encodes the whole picture first and opens the file only
 * once that has worked. Failure on either path comes back as a reason in `error`.
 */
#include "platform/image/PngFile.h"

#include "platform/assets/AssetFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stb_image_write.h>
#include <vector>

namespace tintrove {

std::optional<PixelImage> LoadPng(const std::string& path, const PngLimits& limits,
                                  std::string& error) {
    const std::optional<std::string> bytes = ReadTextFile(path, error, limits.MaxFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    // The span only views the string's bytes, so `bytes` has to stay alive until decoding returns.
    return DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, limits,
                     error);
}

bool SavePng(const std::string& path, const PixelImage& image, std::string& error) {
    if (image.IsEmpty()) {
        error = "empty image";
        return false;
    }
    // Encoded in memory first, so a file that cannot be written says why.
    std::vector<unsigned char> encoded;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
        const auto* start = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), start, start + size);
    };
    // Four channels and a stride of Width * 4: the rows lie packed with no padding.
    if (stbi_write_png_to_func(append, &encoded, image.Width, image.Height, 4, image.Pixels.data(),
                               image.Width * 4) == 0) {
        error = "the picture cannot be encoded";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    // Kept because fclose may overwrite errno. A short write reports this value, while a failed
    // close after a full write reports the newer one.
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace tintrove
