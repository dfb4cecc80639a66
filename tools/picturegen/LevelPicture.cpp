/*
 * Reduces the colours before saving, so the picture fits the writer's 256-colour limit.
 */
#include "picturegen/LevelPicture.h"

#include "picturegen/IndexedPng.h"

namespace tintrove {

bool SaveLevelPicture(const std::string& path, const PixelImage& picture, std::string& error) {
    return SaveIndexedPng(path, ReduceColors(picture, PictureColors), error);
}

} // namespace tintrove
