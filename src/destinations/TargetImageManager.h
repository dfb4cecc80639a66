// The level's target picture and the mask that hides it: the mask is reset at
// every level start and uncovered at the end of the level by a growing stamp
// per smashed ring and a final reveal from the centre, after which the picture
// plays its animation.
#pragma once

#include "destinations/StampRuns.h"
#include "platform/base/Object.h"
#include "platform/image/PixelTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <cstdint>
#include <memory>
#include <span>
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
    std::shared_ptr<const PixelTexture> StampTexture;
    std::vector<StampEntry> StampEntries;
    // Made afresh at every level start; TargetMask's sprite shows it.
    std::shared_ptr<PixelTexture> Masktexture;
    Ref<StateAnimator> CurAnimator;
    int32_t PixelWidth = 0;
    int32_t PixelHeight = 0;
    // The mask's pixels in memory: Masktexture's own bytes, 8-bit RGBA, pixel
    // (px, py) at byte 4 * (px + py * PixelWidth), row 0 the bottom row. Stamps
    // write here directly, so an upload copies and converts nothing.
    std::span<uint8_t> PixelData;
    bool PerformFinalStamp = false;
    float FinalStampStartTime = 0.0f;
    static constexpr ColorRGBA Transparent{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float StampDuration = 0.5f;
    static constexpr float FinalStampDuration = 1.0f;
    static constexpr int32_t GridPixelSize = 100;

    void StartNewGame();
    void StampColorAt(int32_t xIdx, int32_t yIdx, float delay);
    // Writes one stamp `scale` cells across into PixelData; no upload.
    void ApplyStampAt(int32_t xIdx, int32_t yIdx, float scale);
    void MarkAllRingsStamped();
    // Hands the rows stamped since the last upload to the renderer; the frame
    // does this while stamps are active.
    void UploadMask();

    // Mask pixel (px, py) as a colour; transparent outside the mask.
    ColorRGBA GetMaskPixel(int32_t px, int32_t py) const;
    // Mask pixels whose alpha is full.
    int64_t CountOpaqueMaskPixels() const;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // Columns Begin .. End - 1 of a mask row.
    struct ColumnSpan {
        int32_t Begin = 0;
        int32_t End = 0;
    };
    // The level's picture with its pixels, read from its file once.
    Sprite ReadPicture(const Sprite& picture);
    // Points PixelData at Masktexture's bytes and forgets what was known of them.
    void TakeMaskTexture();
    // Writes `value` over columns [begin, end) of mask row `py`, skipping what
    // is known to hold it; true when it wrote any pixel.
    bool WriteRun(int32_t py, int32_t begin, int32_t end, StampRuns::Texel value);

    // The last picture read, kept for a retry of the same level.
    Sprite Picture;
    StampRuns Stamp;
    // Per mask row, columns known to hold KnownValue already, so a growing
    // stamp of a one-coloured stamp image writes only its new edge each frame.
    std::vector<ColumnSpan> KnownSpans;
    StampRuns::Texel KnownValue{};
    // Scratch of ApplyStampAt: the stamp texel of each column and row of the
    // stamped square, and the first column of each stamp column.
    std::vector<int32_t> StampColumns;
    std::vector<int32_t> StampRows;
    std::vector<int32_t> ColumnStarts;
};

} // namespace tintrove
