#include "platform/headless/HeadlessDriver.h"

#include <cmath>

namespace tintrove {

void HeadlessDriver::RunSeconds(float seconds) {
    if (!(Delta > 0.0f) || !(seconds > 0.0f)) {
        return;
    }
    // A tiny allowance so that 0.3 s at 0.1 s per frame is three frames, not four.
    const auto frames = static_cast<int>(std::ceil(seconds / Delta - 1e-4f));
    RunFrames(frames);
}

} // namespace tintrove
