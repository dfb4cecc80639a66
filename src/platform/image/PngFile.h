// Reading and writing PNG files: the level pictures and the game's screenshots.
#pragma once

#include "platform/image/PixelImage.h"
#include "platform/image/PngReader.h"

#include <optional>
#include <string>

namespace tintrove {

// The image, or nullopt with `error` set to why it could not be read. Only a
// regular file within `limits` is read, and its header is checked before its
// pixels are decoded (PngReader.h).
std::optional<PixelImage> LoadPng(const std::string& path, const PngLimits& limits,
                                  std::string& error);
inline std::optional<PixelImage> LoadPng(const std::string& path, std::string& error) {
    return LoadPng(path, PngLimits{}, error);
}
// False with `error` set when the file could not be written.
bool SavePng(const std::string& path, const PixelImage& image, std::string& error);

} // namespace tintrove
