// A queued ring addition: a ring of one colour that the board drops into an empty
// cell once the request is old enough.
#pragma once

#include "core/Types.h"

#include <cstdint>

namespace tintrove {

struct NewRingRequest {
    uint32_t NewRingType = Types::UnknownRing;
    int32_t XIdx = 0;
    int32_t YIdx = 0;
    // Scaled clock time at which the request was made.
    float StartTime = 0.0f;

    NewRingRequest(uint32_t newRingType, int32_t xIdx, int32_t yIdx, float startTime)
        : NewRingType(newRingType), XIdx(xIdx), YIdx(yIdx), StartTime(startTime) {}
};

} // namespace tintrove
