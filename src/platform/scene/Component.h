// Base class of every manager, effect and part of the game. The scene calls its
// hooks: created (once, when its node is first active), enabled / disabled,
// started (once, before its first update), the per-frame update and destroyed.
// A component owns its routines and delayed calls: they stop when it is
// disabled (routines) or destroyed (both).
#pragma once

#include "platform/base/Object.h"
#include "platform/routine/Routine.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tintrove {

class Scene;
class SceneNode;

// One address per component class. A node records the exact class of each
// component it adds, so looking up a final class compares two addresses
// instead of running a dynamic_cast.
template <class T> inline constexpr char ComponentClassTag = 0;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneNode& GetNode() const { return *Node; }
    Scene& GetScene() const;

    bool IsEnabled() const { return Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return EnabledDelivered; }
    bool HasStarted() const { return Started; }

    // Starts a routine owned by this component; its first step runs inside this
    // call. A component that is not active and enabled cannot run routines: the
    // routine is dropped and an error is logged.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls one of this component's own operations, named `name`, after
    // `delaySeconds` of scaled time.
    void Invoke(std::string name, float delaySeconds, std::function<void()> operation);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    // Whenever SetEnabled changes the flag, also on a node that is not active
    // in the scene, where OnEnabled and OnDisabled wait for the node.
    virtual void OnEnabledFlagChanged() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnDestroyed() {}

private:
    friend class Scene;
    friend class SceneNode;

    SceneNode* Node = nullptr;
    const char* ExactClass = nullptr;
    bool Enabled = true;
    bool Created = false;
    bool EnabledDelivered = false;
    bool Started = false;
    bool StartQueued = false;
    bool CreateQueued = false;
    bool Destroying = false;
    size_t SceneSlot = 0;
};

} // namespace tintrove
