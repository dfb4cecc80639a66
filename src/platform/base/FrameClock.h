// Game time. Every motion and wait of the game reads the scaled clock, so a
// time scale of 0 pauses play and motions keep their length at any frame rate.
#pragma once

#include <cstdint>

namespace tintrove {

class FrameClock {
public:
    // Scaled seconds since the scene started (double, so long sessions keep
    // millisecond precision).
    double GetTime() const { return Time; }
    float GetDeltaTime() const { return DeltaTime; }
    float GetUnscaledDeltaTime() const { return UnscaledDeltaTime; }
    double GetUnscaledTime() const { return UnscaledTime; }
    float GetTimeScale() const { return TimeScale; }
    void SetTimeScale(float scale) { TimeScale = scale < 0.0f ? 0.0f : scale; }
    // Frames advanced so far; the first frame is 1, before it the count is 0.
    uint64_t GetFrameCount() const { return FrameCount; }

    // Step 2 of the frame: scaled delta = real delta * time scale.
    void Advance(float realDelta) {
        if (!(realDelta > 0.0f)) {
            realDelta = 0.0f; // a negative or NaN delta from a front end is no time at all
        }
        UnscaledDeltaTime = realDelta;
        UnscaledTime += realDelta;
        DeltaTime = realDelta * TimeScale;
        Time += DeltaTime;
        ++FrameCount;
    }

private:
    double Time = 0.0;
    double UnscaledTime = 0.0;
    float DeltaTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;
    uint64_t FrameCount = 0;
};

} // namespace tintrove
