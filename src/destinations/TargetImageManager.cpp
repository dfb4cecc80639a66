// The target picture's mask: reset at level start, stamped by the smashed
// rings and by the final reveal straight into the texture's bytes, span by
// span and only where a pixel changes, and uploaded only in frames with
// stamping, with the rows that changed.
#include "destinations/TargetImageManager.h"

#include "core/Constants.h"
#include "core/LevelLimits.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/image/PngFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace tintrove {

namespace {

// The full reveal grows to this many times the board's longer side.
constexpr float FinalStampScale = 1.6f;

void SizeToBoard(const Ref<UIImage>& image, int32_t gridXSize, int32_t gridYSize) {
    if (UIImage* target = image.Get()) {
        if (auto* rect = target->GetNode().GetComponent<UIRect>()) {
            rect->SizeDelta = {static_cast<float>(gridXSize), static_cast<float>(gridYSize)};
        }
    }
}

// Texel index for a position f in [0, 1] across a side of `size` texels; a
// position of exactly 1 gives `size`, which the texture's wrap mode resolves.
int32_t SampleIndex(float f, int32_t size) {
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return static_cast<int32_t>(f * static_cast<float>(size));
}

} // namespace

void TargetImageManager::OnCreated() {
    CurAnimator = GetNode().GetComponentInChildren<StateAnimator>();
}

void TargetImageManager::StartNewGame() {
    StopAllRoutines();
    StampEntries.clear();
    PerformFinalStamp = false;
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (StateAnimator* animator = CurAnimator.Get()) {
        animator->SetPlaybackTime(0.0f);
        animator->SetEnabled(false);
        animator->Controller = levels != nullptr ? levels->GetAnimCtrl() : AnimationClipSet{};
    }
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    const int32_t gridXSize = level != nullptr ? level->GridXSize : 0;
    const int32_t gridYSize = level != nullptr ? level->GridYSize : 0;
    SizeToBoard(TargetMask, gridXSize, gridYSize);
    SizeToBoard(TargetImage, gridXSize, gridYSize);
    if (UIImage* image = TargetImage.Get()) {
        image->Image = ReadPicture(levels != nullptr ? levels->GetLevelTargetSprite() : Sprite{});
    }

    // Level texts beyond the game's board size are refused as they are read;
    // a record made in code that is larger still gets no mask rather than
    // gigabytes of one or a size that overflows.
    if (gridXSize < 0 || gridYSize < 0 || gridXSize > LevelLimits::MaxGridSide ||
        gridYSize > LevelLimits::MaxGridSide) {
        GetScene().GetLog().Error("Target picture mask too large for a board of " +
                                  std::to_string(gridXSize) + " x " + std::to_string(gridYSize));
        PixelWidth = 0;
        PixelHeight = 0;
        Masktexture.reset();
        TakeMaskTexture();
        if (UIImage* mask = TargetMask.Get()) {
            mask->Image = {};
        }
        return;
    }
    PixelWidth = gridXSize * GridPixelSize;
    PixelHeight = gridYSize * GridPixelSize;
    // A new level starts fully covered: a new texture is every pixel transparent.
    Masktexture = std::make_shared<PixelTexture>(PixelWidth, PixelHeight);
    // Sampled smoothly, so a feathered edge fades instead of stepping.
    Masktexture->Filter = PixelTexture::FilterMode::Bilinear;
    Masktexture->MipMaps = false;
    Masktexture->MarkRowsWritten({0, PixelHeight});
    Masktexture->Upload();
    TakeMaskTexture();
    if (UIImage* mask = TargetMask.Get()) {
        mask->Image = Sprite::FromTexture("TargetMask", Masktexture);
        if (Constants::TweakingRingMaterials) {
            mask->Image = {};
        }
    }
}

Sprite TargetImageManager::ReadPicture(const Sprite& picture) {
    if (picture.Image != nullptr || picture.Path.empty()) {
        return picture;
    }
    // A retry shows the picture already read.
    if (Picture.Path != picture.Path || Picture.Image == nullptr) {
        Picture = picture;
        std::string error;
        static_assert(LevelLimits::MaxPictureSide == LevelLimits::MaxGridSide * GridPixelSize);
        const PngLimits limits{LevelLimits::MaxPictureSide, LevelLimits::MaxPictureFileBytes};
        if (std::optional<PixelImage> image = LoadPng(picture.Path, limits, error)) {
            Picture.Image = std::make_shared<const PixelImage>(std::move(*image));
        } else {
            GetScene().GetLog().Error("Target picture cannot be read: " + picture.Path + ": " +
                                      error);
        }
    }
    return Picture;
}

void TargetImageManager::TakeMaskTexture() {
    PixelData = Masktexture != nullptr ? Masktexture->GetWritablePixels() : std::span<uint8_t>{};
    KnownSpans.assign(static_cast<size_t>(PixelHeight), {});
}

void TargetImageManager::StampColorAt(int32_t xIdx, int32_t yIdx, float delay) {
    StampEntries.push_back(
        {Vec2Int(xIdx, yIdx), static_cast<float>(GetScene().GetClock().GetTime()), delay});
}

void TargetImageManager::ApplyStampAt(int32_t xIdx, int32_t yIdx, float scale) {
    const PixelTexture* stamp = StampTexture.get();
    if (stamp == nullptr || stamp->IsEmpty() || PixelData.empty()) {
        return;
    }
    // A block off the mask would paint the edge of its neighbour; it has no
    // cell of its own to uncover.
    if (xIdx < 0 || yIdx < 0 || int64_t{xIdx} * GridPixelSize >= PixelWidth ||
        int64_t{yIdx} * GridPixelSize >= PixelHeight) {
        return;
    }
    constexpr int64_t G = GridPixelSize;
    const int64_t cx = int64_t{xIdx} * G + G / 2;
    const int64_t cy = int64_t{yIdx} * G + G / 2;
    // Also turns away a scale that is not a number; the cap only keeps the
    // sums below in range, far beyond any mask.
    const float half = static_cast<float>(G) * scale * 0.5f;
    if (!(half >= 1.0f)) {
        return;
    }
    const int64_t r = half < 1.0e9f ? static_cast<int64_t>(half) : int64_t{1000000000};
    const int64_t x0 = std::max<int64_t>(cx - r, 0);
    const int64_t x1 = std::min<int64_t>(cx + r - 1, PixelWidth - 1);
    const int64_t y0 = std::max<int64_t>(cy - r, 0);
    const int64_t y1 = std::min<int64_t>(cy + r - 1, PixelHeight - 1);
    if (y1 < y0 || x1 < x0) {
        return;
    }

    // The whole stamp image is stretched over the clipped rectangle, which for
    // a block on the mask is always at least 50 pixels across.
    Stamp.Follow(StampTexture);
    if (!Stamp.IsUniform() || Stamp.GetUniformValue() != KnownValue) {
        // What is known holds for one value only.
        KnownSpans.assign(KnownSpans.size(), {});
        KnownValue = Stamp.GetUniformValue();
    }
    const int32_t stampWidth = stamp->GetWidth();
    const int32_t stampHeight = stamp->GetHeight();
    const auto columns = static_cast<size_t>(x1 - x0 + 1);
    const auto rows = static_cast<size_t>(y1 - y0 + 1);
    StampColumns.resize(columns);
    StampRows.resize(rows);
    const auto spanX = static_cast<float>(x1 - x0);
    const auto spanY = static_cast<float>(y1 - y0);
    bool ordered = true;
    for (size_t i = 0; i < columns; ++i) {
        const float t = static_cast<float>(i) / spanX;
        const int32_t u = SampleIndex(t, stampWidth);
        // Resolved once here, as the texture's wrap mode would per texel.
        StampColumns[i] = stamp->Wrap == PixelTexture::WrapMode::Repeat
                              ? u % stampWidth
                              : std::min(u, stampWidth - 1);
        ordered = ordered && (i == 0 || StampColumns[i] >= StampColumns[i - 1]);
    }
    for (size_t j = 0; j < rows; ++j) {
        const float v = static_cast<float>(j) / spanY;
        const int32_t w = SampleIndex(v, stampHeight);
        StampRows[j] = stamp->Wrap == PixelTexture::WrapMode::Repeat ? w % stampHeight
                                                                     : std::min(w, stampHeight - 1);
    }
    // With the columns in stamp order, stamp column u begins at mask column
    // x0 + ColumnStarts[u], and a run of stamp texels is one span of the mask.
    if (ordered) {
        ColumnStarts.resize(static_cast<size_t>(stampWidth) + 1);
        size_t next = 0;
        for (size_t i = 0; i < columns; ++i) {
            while (next <= static_cast<size_t>(StampColumns[i])) {
                ColumnStarts[next++] = static_cast<int32_t>(i);
            }
        }
        std::fill(ColumnStarts.begin() + static_cast<std::ptrdiff_t>(next), ColumnStarts.end(),
                  static_cast<int32_t>(columns));
    }

    const uint8_t* stampPixels = stamp->GetPixels().data();
    const auto stampRowBytes = static_cast<size_t>(stampWidth) * 4;
    int32_t firstRow = std::numeric_limits<int32_t>::max();
    int32_t lastRow = -1;
    for (size_t j = 0; j < rows; ++j) {
        const auto py = static_cast<int32_t>(y0) + static_cast<int32_t>(j);
        bool wrote = false;
        if (ordered) {
            for (const StampRuns::Run& run : Stamp.GetRow(StampRows[j])) {
                const int32_t begin = ColumnStarts[static_cast<size_t>(run.Begin)];
                const int32_t end = ColumnStarts[static_cast<size_t>(run.End)];
                if (begin < end) {
                    wrote = WriteRun(py, static_cast<int32_t>(x0) + begin,
                                     static_cast<int32_t>(x0) + end, run.Value) ||
                            wrote;
                }
            }
        } else {
            // A wrapping stamp can come back to its first column: texel by texel.
            const uint8_t* stampRow =
                stampPixels + static_cast<size_t>(StampRows[j]) * stampRowBytes;
            for (size_t i = 0; i < columns; ++i) {
                const uint8_t* texel = stampRow + static_cast<size_t>(StampColumns[i]) * 4;
                if (texel[3] >= StampRuns::CopiedAlphaMin) {
                    StampRuns::Texel value;
                    std::memcpy(value.data(), texel, 4);
                    const auto px = static_cast<int32_t>(x0 + static_cast<int64_t>(i));
                    wrote = WriteRun(py, px, px + 1, value) || wrote;
                }
            }
        }
        if (wrote) {
            firstRow = std::min(firstRow, py);
            lastRow = py;
        }
    }
    if (lastRow >= firstRow) {
        Masktexture->MarkRowsWritten({firstRow, lastRow + 1});
    }
}

bool TargetImageManager::WriteRun(int32_t py, int32_t begin, int32_t end, StampRuns::Texel value) {
    uint8_t* row = PixelData.data() + static_cast<size_t>(py) * static_cast<size_t>(PixelWidth) * 4;
    bool wrote = false;
    const auto fill = [&](int32_t from, int32_t to) {
        for (int32_t x = from; x < to; ++x) {
            std::memcpy(row + static_cast<size_t>(x) * 4, value.data(), 4);
        }
        wrote = wrote || from < to;
    };
    if (!Stamp.IsUniform() || value != KnownValue) {
        fill(begin, end);
        return wrote;
    }
    ColumnSpan& known = KnownSpans[static_cast<size_t>(py)];
    if (known.End <= known.Begin) {
        fill(begin, end);
        known = {begin, end};
        return wrote;
    }
    fill(begin, std::min(end, known.Begin));
    fill(std::max(begin, known.End), end);
    if (begin <= known.End && end >= known.Begin) {
        known = {std::min(begin, known.Begin), std::max(end, known.End)};
    } else if (end - begin > known.End - known.Begin) {
        known = {begin, end};
    }
    return wrote;
}

void TargetImageManager::MarkAllRingsStamped() {
    PerformFinalStamp = true;
    FinalStampStartTime = static_cast<float>(GetScene().GetClock().GetTime());
    if (RGOM && RGOM->AudioMgr) {
        RGOM->AudioMgr->PlayRevealAudio();
    }
}

void TargetImageManager::OnUpdate() {
    if (StampEntries.empty() && !PerformFinalStamp) {
        return;
    }
    const auto now = static_cast<float>(GetScene().GetClock().GetTime());
    for (size_t i = 0; i < StampEntries.size();) {
        const StampEntry& entry = StampEntries[i];
        const float e = now - entry.StartTime;
        if (e <= entry.Delay) {
            ++i;
            continue;
        }
        const float s = e - entry.Delay;
        if (s <= StampDuration) {
            ApplyStampAt(entry.Position.x, entry.Position.y,
                         s / StampDuration * Constants::SmashStampScale);
            ++i;
        } else {
            // Dropped without a last application: its final size is that of
            // its last frame within StampDuration.
            StampEntries.erase(StampEntries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (PerformFinalStamp) {
        const float f = now - FinalStampStartTime;
        const int32_t gridXSize = PixelWidth / GridPixelSize;
        const int32_t gridYSize = PixelHeight / GridPixelSize;
        if (f <= FinalStampDuration) {
            ApplyStampAt(gridXSize / 2, gridYSize / 2,
                         f / FinalStampDuration *
                             static_cast<float>(std::max(gridXSize, gridYSize)) * FinalStampScale);
        } else {
            PerformFinalStamp = false;
            if (UIImage* mask = TargetMask.Get()) {
                mask->Image = {};
            }
            StateAnimator* animator = CurAnimator.Get();
            if (animator != nullptr && animator->Controller) {
                animator->SetEnabled(true);
                animator->SetTrigger("animate");
            }
        }
    }
    UploadMask();
}

void TargetImageManager::UploadMask() {
    if (PixelTexture* texture = Masktexture.get()) {
        texture->Upload();
    }
}

ColorRGBA TargetImageManager::GetMaskPixel(int32_t px, int32_t py) const {
    if (px < 0 || py < 0 || px >= PixelWidth || py >= PixelHeight) {
        return Transparent;
    }
    const size_t at =
        (static_cast<size_t>(py) * static_cast<size_t>(PixelWidth) + static_cast<size_t>(px)) * 4;
    return Rgba32{PixelData[at], PixelData[at + 1], PixelData[at + 2], PixelData[at + 3]}.ToColor();
}

int64_t TargetImageManager::CountOpaqueMaskPixels() const {
    int64_t count = 0;
    for (size_t at = 3; at < PixelData.size(); at += 4) {
        count += PixelData[at] == 255 ? 1 : 0;
    }
    return count;
}

} // namespace tintrove
