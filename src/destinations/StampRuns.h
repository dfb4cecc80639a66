// The copied texels of a stamp image (alpha above one half) as runs of one
// texel value along each row, so a stamp is written span by span instead of
// texel by texel, and whether every copied texel has the same value.
#pragma once

#include "platform/image/PixelTexture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintrove {

class StampRuns {
public:
    using Texel = std::array<uint8_t, 4>;
    // A texel is copied when its alpha is above 0.5; as a byte that is 128 and up.
    static constexpr uint8_t CopiedAlphaMin = 128;
    static_assert(128 / 255.0f > 0.5f && 127 / 255.0f <= 0.5f);

    // Texels Begin .. End - 1 of a row, all of value Value.
    struct Run {
        int32_t Begin = 0;
        int32_t End = 0;
        Texel Value{};
    };

    // Rebuilds the runs when `stamp` is another texture or has been uploaded
    // since; cheap when nothing changed.
    void Follow(const std::shared_ptr<const PixelTexture>& stamp);

    const std::vector<Run>& GetRow(int32_t row) const;
    // True when every copied texel has the same value (GetUniformValue).
    bool IsUniform() const { return Uniform; }
    Texel GetUniformValue() const { return UniformValue; }

private:
    std::shared_ptr<const PixelTexture> Source;
    uint64_t SourceRevision = 0;
    std::vector<std::vector<Run>> Rows;
    bool Uniform = true;
    Texel UniformValue{};
};

} // namespace tintrove
