/*
 * Moves RGBA pixels between memory and PNG files through the stb libraries, reporting failures as
 * text in `error`.
 */
#include "platform/image/PngFile.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace tintrove {

std::optional<PixelImage> LoadPng(const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand any file to RGBA; `channels` receives the file's own count, so
    // it must not be used to size the buffer.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr ? reason : "unknown image error";
        return std::nullopt;
    }
    PixelImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // stb allocated the buffer, so it is released here, after the copy.
    stbi_image_free(data);
    return image;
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
