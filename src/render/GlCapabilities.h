// What the current GL context is: whether a software rasteriser runs it, where
// multisampling costs more than it gives.
#pragma once

namespace tintrove {

// Mesa's rasterisers that run on the processor (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser();

} // namespace tintrove
