// The target picture's mask at level start, and the stamps the end-of-level
// sequence asks for. The mask is kept as a pixel array; drawing it over the
// picture and growing the stamps come with the picture's texture.
#include "destinations/TargetImageManager.h"

#include "core/LevelsManager.h"
#include "flow/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <string>

namespace tintrove {

void TargetImageManager::OnCreated() {
    CurAnimator = GetNode().GetComponentInChildren<StateAnimator>();
}

void TargetImageManager::StartNewGame() {
    StopAllRoutines();
    StampEntries.clear();
    PerformFinalStamp = false;
    if (CurAnimator) {
        CurAnimator->SetPlaybackTime(0.0f);
        CurAnimator->SetEnabled(false);
    }
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    const int32_t gridXSize = level != nullptr ? level->GridXSize : 0;
    const int32_t gridYSize = level != nullptr ? level->GridYSize : 0;
    // A board far beyond any real level would ask for gigabytes of mask; it
    // gets no mask rather than taking the game down.
    const int64_t pixels = int64_t{gridXSize} * GridPixelSize * int64_t{gridYSize} * GridPixelSize;
    if (gridXSize < 0 || gridYSize < 0 || pixels > MaxMaskPixels) {
        GetScene().GetLog().Error("Target picture mask too large for a board of " +
                                  std::to_string(gridXSize) + " x " + std::to_string(gridYSize));
        PixelWidth = 0;
        PixelHeight = 0;
        PixelData.clear();
        return;
    }
    PixelWidth = gridXSize * GridPixelSize;
    PixelHeight = gridYSize * GridPixelSize;
    // A new level starts fully covered.
    PixelData.assign(static_cast<size_t>(PixelWidth) * static_cast<size_t>(PixelHeight),
                     Transparent);
}

void TargetImageManager::StampColorAt(int32_t xIdx, int32_t yIdx, float delay) {
    StampEntries.push_back(
        {Vec2Int(xIdx, yIdx), static_cast<float>(GetScene().GetClock().GetTime()), delay});
}

// Stamps are written into the mask once the mask has a texture to show them.
void TargetImageManager::ApplyStampAt(int32_t /*xIdx*/, int32_t /*yIdx*/, float /*scale*/) {}

void TargetImageManager::MarkAllRingsStamped() {
    PerformFinalStamp = true;
    FinalStampStartTime = static_cast<float>(GetScene().GetClock().GetTime());
}

} // namespace tintrove
