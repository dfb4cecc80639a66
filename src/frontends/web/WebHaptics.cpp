// Each kind of haptic feedback as a vibration pattern for the page.
#include "frontends/web/WebHaptics.h"

#include <cstdint>
#include <vector>

extern "C" void tintrove_vibrate(const int32_t* pattern, int32_t count);

namespace tintrove {

namespace {

// Milliseconds on, off, on...: taps for impacts, a double pulse for success
// and a longer stutter for failure.
std::vector<int32_t> PatternFor(HapticKind kind) {
    switch (kind) {
    case HapticKind::SelectionChange:
        return {5};
    case HapticKind::ImpactLight:
        return {10};
    case HapticKind::ImpactMedium:
        return {20};
    case HapticKind::ImpactHeavy:
        return {35};
    case HapticKind::Success:
        return {20, 60, 30};
    case HapticKind::Warning:
        return {30, 80, 30};
    case HapticKind::Failure:
        return {40, 60, 40, 60, 40};
    case HapticKind::None:
        break;
    }
    return {};
}

} // namespace

void WebHaptics::Play(HapticKind kind) {
    const std::vector<int32_t> pattern = PatternFor(kind);
    if (!pattern.empty()) {
        tintrove_vibrate(pattern.data(), static_cast<int32_t>(pattern.size()));
    }
}

} // namespace tintrove
