// Progression analytics. Nothing leaves the machine: events are kept in a
// local list that tools print and tests read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    void AddProgressionEvent(ProgressionStatus status, std::string name) {
        Events.push_back({status, std::move(name)});
    }
    const std::vector<ProgressionEvent>& GetEvents() const { return Events; }

private:
    bool Initialized = false;
    std::vector<ProgressionEvent> Events;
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
