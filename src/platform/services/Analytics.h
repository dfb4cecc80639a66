// Progression analytics. Nothing leaves the machine: events are kept in a
// local list that tools print and tests read, the newest MaxEvents of them, so
// a long session (or a loss reported every frame) cannot grow it without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace tintrove {

enum class ProgressionStatus : int32_t { Start = 1, Complete = 2, Fail = 3 };

struct ProgressionEvent {
    ProgressionStatus Status = ProgressionStatus::Start;
    std::string Name;
};

class Analytics {
public:
    void Initialize() { Initialized = true; }
    bool IsInitialized() const { return Initialized; }
    static constexpr size_t MaxEvents = 1000;

    void AddProgressionEvent(ProgressionStatus status, std::string name) {
        if (Events.size() == MaxEvents) {
            Events.pop_front();
            ++DroppedCount;
        }
        Events.push_back({status, std::move(name)});
    }
    const std::deque<ProgressionEvent>& GetEvents() const { return Events; }
    // Events let go to keep the list within MaxEvents, oldest first.
    size_t GetDroppedCount() const { return DroppedCount; }

private:
    bool Initialized = false;
    std::deque<ProgressionEvent> Events;
    size_t DroppedCount = 0;
};

// The social SDK: the game only initialises it.
class SocialSdk {
public:
    void Initialize() { Initialized = true; }
    bool IsInitialized() const { return Initialized; }

private:
    bool Initialized = false;
};

} // namespace tintrove
