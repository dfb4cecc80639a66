/*
 * Turns changes to the node tree into component hooks and drives the frame. Activation passes
 * through DeliverActivation, which queues it during a build and otherwise calls the hooks at once,
 * then lists the component for its start in the next StartPending. Destruction runs the other way:
 * hooks and scheduler entries end first, the object is detached, and its memory is held until
 * DestroyDeferred. Flags on the component are set before the matching hook runs, because hooks may
 * call back into the scene, and the lists hooks can grow are walked by index.
 */
#include "platform/scene/Scene.h"

#include "platform/storage/MemorySettingsStore.h"

#include <algorithm>
#include <exception>

namespace tintrove {

// The initializers rely on the declaration order in the class: OwnSettings comes before Settings,
// and Clock and LogSink before Scheduler, so each is constructed before it is used.
Scene::Scene()
    : OwnSettings(std::make_unique<MemorySettingsStore>()), Settings(OwnSettings.get()),
      Scheduler(Clock, LogSink) {}

Scene::Scene(SettingsStore& settings) : Settings(&settings), Scheduler(Clock, LogSink) {}

Scene::~Scene() {
    // Going through DestroyImmediate lets OnDisabled and OnDestroyed run while the services still
    // exist. It also takes the root out of Roots, which ends the loop.
    while (!Roots.empty()) {
        DestroyImmediate(*Roots.back());
    }
    BuriedComponents.clear();
    BuriedNodes.clear();
}

// A hook that throws is logged and counts as delivered, since its flag was set beforehand. The
// caller then carries on, so a component whose OnCreated failed can still get OnEnabled and
// updates.
template <class T> void Scene::Guarded(const char* hook, Component& component, T&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                   std::string(hook) + " of a component on " +
                                       component.GetNode().GetName() + " failed: " + error.what());
    } catch (...) {
        LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                   std::string(hook) + " of a component on " +
                                       component.GetNode().GetName() + " failed");
    }
}

void Scene::Build(const std::function<void(Scene&)>& builder) {
    ++BuildDepth;
    try {
        builder(*this);
    } catch (const std::exception& error) {
        LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                   std::string("Scene build failed: ") + error.what());
    }
    // Also reached after a logged failure, so BuildDepth is balanced and the components added
    // before the failure still get their hooks.
    EndBuild();
}

SceneNode& Scene::CreateNode(std::string name, SceneNode* parent) {
    auto node = std::make_unique<SceneNode>(*this, std::move(name));
    SceneNode& created = *node;
    if (parent != nullptr) {
        created.Parent = parent;
        created.ActiveInHierarchy = parent->ActiveInHierarchy;
        parent->Children.push_back(std::move(node));
    } else {
        Roots.push_back(std::move(node));
    }
    return created;
}

SceneNode& Scene::Instantiate(const Template& source, SceneNode* parent) {
    ++BuildDepth;
    SceneNode& root = CreateNode(source.Name, parent);
    if (source.Build) {
        try {
            source.Build(root);
        } catch (const std::exception& error) {
            LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                       "Template " + source.Name + " failed: " + error.what());
        }
    }
    EndBuild();
    return root;
}

SceneNode& Scene::Instantiate(const Template& source, SceneNode* parent, Vec3 position,
                              Quat rotation) {
    // The extra level holds the hooks back until the root is placed: from depth 0 this makes 1,
    // the inner Instantiate goes to 2 and back to 1, and only the EndBuild below reaches 0 and
    // delivers.
    ++BuildDepth;
    SceneNode& root = Instantiate(source, parent);
    root.SetPosition(position);
    root.SetRotation(rotation);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (--BuildDepth > 0) {
        return;
    }
    // Hooks may queue more (a created hook that adds a component builds nothing,
    // so those are delivered at once); walk by index as the list may grow.
    for (size_t i = 0; i < PendingCreate.size(); ++i) {
        // A hook that runs its own build enters this method again. That inner walk starts at 0,
        // delivers what is queued and clears the list, so the outer loop then stops;
        // DeliverActivation skips hooks that were already delivered.
        Component* component = PendingCreate[i].Get();
        if (component == nullptr) {
            continue;
        }
        component->CreateQueued = false;
        // A component on an inactive node is dropped from the queue here; Activate delivers its
        // hooks when the node becomes active.
        if (!component->Destroying && component->Node->IsActiveInHierarchy()) {
            DeliverActivation(*component);
        }
    }
    PendingCreate.clear();
}

void Scene::Register(Component& component) {
    // Remembering the slot lets FinalizeComponent empty it without a search.
    component.SceneSlot = Updatables.size();
    Updatables.push_back(&component);
    if (component.Node->IsActiveInHierarchy() && !component.Node->Destroying) {
        DeliverActivation(component);
    }
}

void Scene::QueueCreate(Component& component) {
    if (!component.CreateQueued) {
        component.CreateQueued = true;
        PendingCreate.emplace_back(component);
    }
}

void Scene::DeliverActivation(Component& component) {
    if (IsBuilding()) {
        QueueCreate(component);
        return;
    }
    // OnCreated runs once, even for a disabled component, whose OnEnabled then waits for
    // SetEnabled.
    if (!component.Created) {
        component.Created = true;
        Guarded("OnCreated", component, [&] { component.OnCreated(); });
        // OnCreated may have destroyed the component or deactivated its node, in which case
        // OnEnabled must not follow.
        if (component.Destroying || !component.Node->IsActiveInHierarchy()) {
            return;
        }
    }
    if (component.Enabled && !component.EnabledDelivered) {
        component.EnabledDelivered = true;
        Guarded("OnEnabled", component, [&] { component.OnEnabled(); });
        // StartQueued keeps a component that is disabled and enabled again before its start from
        // being queued twice.
        if (!component.Started && !component.StartQueued && !component.Destroying) {
            component.StartQueued = true;
            PendingStart.emplace_back(component);
        }
    }
}

void Scene::DeliverDeactivation(Component& component) {
    // OnDisabled is paired with an earlier OnEnabled, so repeated calls, or calls for a component
    // that was not enabled, do nothing.
    if (!component.EnabledDelivered) {
        return;
    }
    component.EnabledDelivered = false;
    Scheduler.StopAllRoutinesOf(&component);
    Guarded("OnDisabled", component, [&] { component.OnDisabled(); });
}

void Scene::Activate(SceneNode& node) {
    for (size_t i = 0; i < node.Components.size(); ++i) {
        Component& component = *node.Components[i];
        // Checked again for each component, because a hook of an earlier one may have deactivated
        // the node.
        if (!component.Destroying && node.ActiveInHierarchy) {
            DeliverActivation(component);
        }
    }
    for (size_t i = 0; i < node.Children.size(); ++i) {
        SceneNode& child = *node.Children[i];
        if (child.ActiveInHierarchy && !child.Destroying) {
            Activate(child);
        }
    }
}

void Scene::Deactivate(SceneNode& node) {
    for (size_t i = 0; i < node.Components.size(); ++i) {
        DeliverDeactivation(*node.Components[i]);
    }
    for (size_t i = 0; i < node.Children.size(); ++i) {
        Deactivate(*node.Children[i]);
    }
}

void Scene::Destroy(SceneNode& node) {
    // The same object may be queued twice: its reference reads as null after the first
    // destruction.
    DeferredNodes.emplace_back(node);
}

void Scene::Destroy(Component& component) {
    DeferredComponents.emplace_back(component);
}

void Scene::CollectSubtree(SceneNode& node, std::vector<SceneNode*>& nodes) {
    // From here on SetActive and SetParent ignore the node and path lookups skip it. Collecting
    // again also marks children added since the last pass.
    node.Destroying = true;
    nodes.push_back(&node);
    for (const auto& child : node.Children) {
        CollectSubtree(*child, nodes);
    }
}

void Scene::FinalizeComponent(Component& component) {
    // Set before any hook, so that from now on SetEnabled delivers nothing and StartRoutine and
    // Invoke refuse.
    component.Destroying = true;
    DeliverDeactivation(component);
    // DeliverDeactivation returns early for a component that is not enabled, so its scheduler
    // entries are removed here in any case.
    Scheduler.StopAllRoutinesOf(&component);
    Scheduler.CancelDelayedCalls(&component, nullptr);
    if (component.Created) {
        Guarded("OnDestroyed", component, [&] { component.OnDestroyed(); });
        // Removes delayed calls that OnDestroyed registered with the scheduler directly under this
        // owner.
        Scheduler.CancelDelayedCalls(&component, nullptr);
    }
    component.MarkDestroyed();
    // The slot is emptied rather than erased because UpdateComponents may be walking the list, and
    // the slots of other components must stay valid.
    Updatables[component.SceneSlot] = nullptr;
    UpdatablesHaveGaps = true;
}

void Scene::DestroyImmediate(SceneNode& node) {
    if (node.Destroying) {
        return;
    }
    std::vector<SceneNode*> nodes;
    CollectSubtree(node, nodes);
    // The whole subtree is disabled before any of it hears it is destroyed.
    for (SceneNode* member : nodes) {
        for (size_t i = 0; i < member->Components.size(); ++i) {
            DeliverDeactivation(*member->Components[i]);
        }
    }
    // Destroyed hooks may attach more parts to the dying subtree; sweep until
    // every component in it is finalized.
    for (bool finalizedAny = true; finalizedAny;) {
        // If a hook in the first sweep adds a child with a component, the second sweep finalizes
        // it and the third finds nothing and ends the loop, leaving `nodes` with the full subtree.
        finalizedAny = false;
        nodes.clear();
        CollectSubtree(node, nodes);
        for (SceneNode* member : nodes) {
            for (size_t i = 0; i < member->Components.size(); ++i) {
                Component& component = *member->Components[i];
                if (component.IsAlive()) {
                    FinalizeComponent(component);
                    finalizedAny = true;
                }
            }
        }
    }
    // Nodes are marked only after all component hooks, so references to them still resolve inside
    // OnDestroyed.
    for (SceneNode* member : nodes) {
        member->MarkDestroyed();
    }
    std::unique_ptr<SceneNode> owned =
        node.Parent != nullptr ? node.Parent->DetachChild(node) : TakeRoot(node);
    Bury(std::move(owned));
}

void Scene::DestroyImmediate(Component& component) {
    if (component.Destroying) {
        return;
    }
    FinalizeComponent(component);
    auto& siblings = component.Node->Components;
    // Searched after the hooks have run, as they may have changed the list.
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    if (found != siblings.end()) {
        // Moved out before the erase, which would otherwise delete a component whose own code may
        // be what called this.
        std::unique_ptr<Component> owned = std::move(*found);
        siblings.erase(found);
        Bury(std::move(owned));
    }
}

std::unique_ptr<SceneNode> Scene::TakeRoot(SceneNode& root) {
    auto found = std::find_if(Roots.begin(), Roots.end(),
                              [&](const auto& owned) { return owned.get() == &root; });
    if (found == Roots.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneNode> owned = std::move(*found);
    Roots.erase(found);
    return owned;
}

void Scene::Bury(std::unique_ptr<SceneNode> node) {
    if (node != nullptr) {
        BuriedNodes.push_back(std::move(node));
    }
}

void Scene::Bury(std::unique_ptr<Component> component) {
    if (component != nullptr) {
        BuriedComponents.push_back(std::move(component));
    }
}

SceneNode* Scene::Find(const std::string& path) const {
    // For "Board/Cells/Cell" the head is "Board" and the root looks up "Cells/Cell". The first
    // root with a matching name decides: if the rest is not found there, later roots of the same
    // name are not tried.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& root : Roots) {
        if (root->Name == head && !root->Destroying) {
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::StartPending() {
    for (size_t i = 0; i < PendingStart.size(); ++i) {
        Component* component = PendingStart[i].Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared before the check, so that a component skipped here can be queued again by its
        // next activation.
        component->StartQueued = false;
        if (component->Started || !component->EnabledDelivered || component->Destroying) {
            continue; // started later, once it is enabled again
        }
        component->Started = true;
        Guarded("OnStarted", *component, [&] { component->OnStarted(); });
    }
    PendingStart.clear();
}

void Scene::UpdateComponents() {
    // Components added during the updates start and update from the next frame.
    const size_t count = Updatables.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = Updatables[i];
        // A component that was disabled or destroyed by an earlier update in this loop is skipped.
        if (component != nullptr && component->Started && component->EnabledDelivered) {
            Guarded("OnUpdate", *component, [&] { component->OnUpdate(); });
        }
    }
}

void Scene::DestroyDeferred() {
    while (!DeferredNodes.empty() || !DeferredComponents.empty()) {
        std::vector<Ref<SceneNode>> nodes;
        std::vector<Ref<Component>> components;
        // Swapping empties the members first, so a Destroy called from a hook lands in a fresh
        // list and is handled by the next round of the loop, still in this frame.
        nodes.swap(DeferredNodes);
        components.swap(DeferredComponents);
        for (const Ref<Component>& component : components) {
            if (Component* target = component.Get()) {
                DestroyImmediate(*target);
            }
        }
        for (const Ref<SceneNode>& node : nodes) {
            if (SceneNode* target = node.Get()) {
                DestroyImmediate(*target);
            }
        }
    }
    if (UpdatablesHaveGaps) {
        // Creation order is kept and slots are renumbered: with A, null, C the slot of C goes from
        // 2 to 1.
        std::erase(Updatables, nullptr);
        for (size_t i = 0; i < Updatables.size(); ++i) {
            Updatables[i]->SceneSlot = i;
        }
        UpdatablesHaveGaps = false;
    }
    BuriedComponents.clear();
    BuriedNodes.clear();
}

void Scene::RunFrame(const PointerInput& input, float realDelta) {
    Input = input;
    // Lines drawn in the last frame last until here, which leaves the front end time to show them.
    Debug.Clear();
    Clock.Advance(realDelta);
    // Must come before the updates, which skip components that have not started.
    StartPending();
    UpdateComponents();
    Scheduler.ResumeDue();
    Queue.RunPending(Scheduler);
    DestroyDeferred();
}

} // namespace tintrove
