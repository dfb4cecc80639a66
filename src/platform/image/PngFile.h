// Reading and writing PNG files: the level pictures and the game's screenshots.
#pragma once

#include "platform/image/PixelImage.h"

#include <optional>
#include <string>

namespace tintrove {

// The image, or nullopt with `error` set to why it could not be read.
std::optional<PixelImage> LoadPng(const std::string& path, std::string& error);
// False with `error` set when the file could not be written.
bool SavePng(const std::string& path, const PixelImage& image, std::string& error);

} // namespace tintrove
