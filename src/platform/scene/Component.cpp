/*
 * Passes a component's requests on to its scene and scheduler, and decides which of them its
 * current state allows. Routines need a component whose activation has been delivered, while
 * delayed calls are refused only once destruction has begun, so they can be made and keep waiting
 * while it is disabled. Node must be set first, as the scene is reached through it.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

namespace tintrove {

Scene& Component::GetScene() const {
    return Node->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (Enabled == enabled) {
        return;
    }
    Enabled = enabled;
    if (Destroying) {
        return;
    }
    if (Node->IsActiveInHierarchy()) {
        // Enabling before Created is set delivers nothing here: the later first activation reads
        // the new flag and calls OnEnabled then.
        if (!enabled) {
            GetScene().DeliverDeactivation(*this);
        } else if (Created) {
            GetScene().DeliverActivation(*this);
        }
    }
    OnEnabledFlagChanged();
}

RoutineId Component::StartRoutine(Routine routine) {
    // EnabledDelivered turns true just before OnEnabled and false just before OnDisabled, so a
    // routine can start from the former but not from the latter.
    if (!EnabledDelivered || Destroying) {
        GetScene().GetLog().BrokenPrecondition(__FILE__, __LINE__,
                                               "Routine not started: " + Node->GetName() +
                                                   " is not active and enabled");
        return 0;
    }
    return GetScene().GetScheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    GetScene().GetScheduler().Stop(id);
}

void Component::StopAllRoutines() {
    GetScene().GetScheduler().StopAllRoutinesOf(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> operation) {
    if (Destroying) {
        return;
    }
    GetScene().GetScheduler().StartDelayedCall(std::move(name), delaySeconds, std::move(operation),
                                               this);
}

void Component::CancelInvoke(const std::string& name) {
    GetScene().GetScheduler().CancelDelayedCalls(this, &name);
}

void Component::CancelInvoke() {
    GetScene().GetScheduler().CancelDelayedCalls(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    return GetScene().GetScheduler().IsDelayedCallPending(this, name);
}

} // namespace tintrove
