// The stamp a smashed ring leaves on the picture's mask: a paint splat drawn at
// start (a lobed blob with a few droplets around it), opaque inside and fully
// transparent around it, the same on every run.
#pragma once

#include "platform/image/PixelTexture.h"

#include <cstdint>
#include <memory>

namespace tintrove {

inline constexpr int32_t StampImageSize = 128;

std::shared_ptr<const PixelTexture> MakeStampTexture(int32_t size = StampImageSize);

} // namespace tintrove
