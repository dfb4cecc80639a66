// An animation state machine with named triggers and integer parameters. Each
// trigger starts the clip of the same name; a clip animates properties of the
// node or of its children over its length and then holds its last pose (or
// loops). The game fires triggers and sets parameters; what the clips do is
// scene content.
#pragma once

#include "platform/assets/AnimationClipSet.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tintrove {

class SceneNode;

// One authored clip: `Apply(node, t)` poses the animated node at time t in
// seconds (0 ≤ t ≤ Length); a clip may reach into the node's children.
struct AnimationClip {
    float Length = 0.0f;
    bool Loop = false;
    std::function<void(SceneNode& node, float time)> Apply;
};

class StateAnimator final : public Component {
public:
    // Clips by trigger name, set by the scene.
    std::map<std::string, AnimationClip> Clips;
    // A clip that starts whenever the node becomes active: a screen's entrance.
    // Empty for none.
    std::string EntryClip;
    // Scaled playback speed; 0 pauses.
    float Speed = 1.0f;
    // The named animation set in use (a level's picture animation); clips may
    // read it to pick their motion. Empty for none.
    AnimationClipSet Controller;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int32_t value) { Integers[name] = value; }
    int32_t GetInteger(const std::string& name) const {
        const auto found = Integers.find(name);
        return found != Integers.end() ? found->second : 0;
    }
    // The clip playing (or holding its last pose), "" for none.
    const std::string& GetCurrentClip() const { return Current; }
    float GetPlaybackTime() const { return Time; }
    void SetPlaybackTime(float time) { Time = time; }
    // Every trigger fired so far, oldest first (what tests and tools look at).
    const std::vector<std::string>& GetFiredTriggers() const { return Fired; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    std::map<std::string, int32_t> Integers;
    std::vector<std::string> Fired;
    std::string Current;
    float Time = 0.0f;
};

} // namespace tintrove
