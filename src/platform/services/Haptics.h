// Haptic feedback. The local service records what it was asked to play so tests
// and tools can see it; a device front end plays each kind as a vibration
// pattern. While disabled it ignores every trigger.
#pragma once

#include <cstdint>
#include <vector>

namespace tintrove {

enum class HapticKind : int32_t {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7,
};

class Haptics {
public:
    virtual ~Haptics() = default;

    bool IsEnabled() const { return Enabled; }
    void SetEnabled(bool enabled) { Enabled = enabled; }
    void Trigger(HapticKind kind) {
        if (Enabled && kind != HapticKind::None) {
            Played.push_back(kind);
            Play(kind);
        }
    }
    // What was played (not what was ignored while disabled), oldest first.
    const std::vector<HapticKind>& GetPlayed() const { return Played; }
    void ClearPlayed() { Played.clear(); }

protected:
    // The device's vibration; the local service has none.
    virtual void Play(HapticKind /*kind*/) {}

private:
    bool Enabled = true;
    std::vector<HapticKind> Played;
};

} // namespace tintrove
