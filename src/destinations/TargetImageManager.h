// The level's target picture and the mask that hides it: the mask is reset at
// every level start and uncovered at the end of the level by a growing stamp
// per smashed ring and a final reveal from the centre.
#pragma once

#include "platform/base/Object.h"
#include "platform/image/PixelImage.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;

class TargetImageManager : public Component {
public:
    // A stamp waiting or growing over one cell block of the mask.
    struct StampEntry {
        // Column x, row y counted from the bottom of the mask.
        Vec2Int Position;
        float StartTime = 0.0f;
        // Seconds from StartTime until the stamp starts growing.
        float Delay = 0.0f;
    };

    Ref<RefGOManager> RGOM;
    // Scene values.
    Ref<UIImage> TargetMask;
    Ref<UIImage> TargetImage;
    PixelImage StampTexture;
    std::vector<StampEntry> StampEntries;
    PixelImage Masktexture;
    Ref<StateAnimator> CurAnimator;
    int32_t PixelWidth = 0;
    int32_t PixelHeight = 0;
    // Pixel (px, py) is entry px + py * PixelWidth; row 0 is the bottom row.
    std::vector<ColorRGBA> PixelData;
    bool PerformFinalStamp = false;
    float FinalStampStartTime = 0.0f;
    static constexpr ColorRGBA Transparent{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float StampDuration = 0.5f;
    static constexpr float FinalStampDuration = 1.0f;
    static constexpr int32_t GridPixelSize = 100;
    // 32 x 32 cells; shipped boards are a handful of cells across.
    static constexpr int64_t MaxMaskPixels = int64_t{3200} * 3200;

    void StartNewGame();
    void StampColorAt(int32_t xIdx, int32_t yIdx, float delay);
    void ApplyStampAt(int32_t xIdx, int32_t yIdx, float scale);
    void MarkAllRingsStamped();

protected:
    void OnCreated() override;
};

} // namespace tintrove
