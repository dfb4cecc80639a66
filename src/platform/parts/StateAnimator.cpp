/*
 * Firing a trigger picks the clip of that name and rewinds the time; an update then advances the
 * time by the scaled frame delta and poses the node through the clip's Apply.
 */
#include "platform/parts/StateAnimator.h"

#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

void StateAnimator::SetTrigger(const std::string& name) {
    // Recorded even when no clip has this name; the current clip then plays on.
    Fired.push_back(name);
    if (Clips.count(name) != 0) {
        Current = name;
        Time = 0.0f;
    }
}

void StateAnimator::ResetTrigger(const std::string& name) {
    if (Current == name) {
        Current.clear();
        Time = 0.0f;
    }
}

void StateAnimator::OnEnabled() {
    if (!EntryClip.empty() && Clips.count(EntryClip) != 0) {
        Current = EntryClip;
        Time = 0.0f;
    }
}

void StateAnimator::OnUpdate() {
    const auto found = Clips.find(Current);
    if (found == Clips.end()) {
        return;
    }
    const AnimationClip& clip = found->second;
    Time += GetScene().GetClock().GetDeltaTime() * Speed;
    float at = Time;
    if (clip.Loop && clip.Length > 0.0f) {
        // Only the pose time wraps: with Length 2, a Time of 5 poses at 1.
        at = std::fmod(Time, clip.Length);
    } else {
        at = std::min(Time, clip.Length);
    }
    if (clip.Apply) {
        clip.Apply(GetNode(), at);
    }
}

} // namespace tintrove
