/*
 * Keeps one node's place in the tree, its active state and its transform. Only local position,
 * rotation and scale are stored; world values are worked out through the parents on each call, so
 * a moved ancestor shows at once. A node is owned by its parent's child list or by the scene's
 * roots, and changing parents moves that ownership. Changes of state or parent first update the
 * flags of the whole subtree and then let the scene call the hooks.
 */
#include "platform/scene/SceneNode.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace tintrove {

namespace {

// A parent scaled to zero on an axis has no matching local scale, so that axis becomes 0 instead
// of infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

} // namespace

SceneNode::SceneNode(Scene& scene, std::string name) : OwnerScene(&scene), Name(std::move(name)) {}

SceneNode::~SceneNode() = default;

void SceneNode::SetActive(bool active) {
    if (ActiveSelf == active || Destroying) {
        return;
    }
    ActiveSelf = active;
    const bool wasActive = ActiveInHierarchy;
    UpdateActiveInHierarchy(Parent == nullptr || Parent->ActiveInHierarchy);
    // Under an inactive parent only ActiveSelf changes, so no hooks run until the parent becomes
    // active.
    if (ActiveInHierarchy != wasActive) {
        if (ActiveInHierarchy) {
            OwnerScene->Activate(*this);
        } else {
            OwnerScene->Deactivate(*this);
        }
    }
}

// Each node's own flag survives a parent being switched off: when the parent comes back, children
// with ActiveSelf set become active again and the others stay inactive.
void SceneNode::UpdateActiveInHierarchy(bool parentActive) {
    ActiveInHierarchy = ActiveSelf && parentActive;
    for (const auto& child : Children) {
        child->UpdateActiveInHierarchy(ActiveInHierarchy);
    }
}

bool SceneNode::IsDescendantOf(const SceneNode& ancestor) const {
    // The walk starts at the parent, so a node is not its own descendant; SetParent tests that
    // case separately.
    for (const SceneNode* node = Parent; node != nullptr; node = node->Parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<SceneNode> SceneNode::DetachChild(SceneNode& child) {
    auto found = std::find_if(Children.begin(), Children.end(),
                              [&](const auto& owned) { return owned.get() == &child; });
    if (found == Children.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneNode> owned = std::move(*found);
    Children.erase(found);
    // The caller now holds the only ownership and must put the node in another list or bury it, or
    // its subtree is deleted.
    owned->Parent = nullptr;
    return owned;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPlacement) {
    if (parent == Parent || Destroying || (parent != nullptr && parent->Destroying)) {
        return;
    }
    // Either case would make a cycle, and the recursive walks up and down the tree would not end.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
        OwnerScene->GetLog().BrokenPrecondition(__FILE__, __LINE__,
                                                "Cannot parent " + Name + " under its own subtree");
        return;
    }
    // Read before the move, because the getters go through the old Parent.
    const Vec3 worldPosition = GetPosition();
    const Quat worldRotation = GetRotation();
    const Vec3 worldScale = GetLossyScale();

    std::unique_ptr<SceneNode> self =
        Parent != nullptr ? Parent->DetachChild(*this) : OwnerScene->TakeRoot(*this);
    Parent = parent;
    if (parent != nullptr) {
        // The node becomes the last sibling, whatever its index was before.
        parent->Children.push_back(std::move(self));
    } else {
        OwnerScene->Roots.push_back(std::move(self));
    }

    // The setters convert through the new Parent, so this must follow the move. Without it the
    // local values stay and the node shifts with its new parent.
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
        LocalScale = {SafeDivide(worldScale.x, parentScale.x),
                      SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
    }

    // Hooks come last, so they see the new parent and the final placement.
    const bool wasActive = ActiveInHierarchy;
    UpdateActiveInHierarchy(parent == nullptr || parent->ActiveInHierarchy);
    if (ActiveInHierarchy != wasActive) {
        if (ActiveInHierarchy) {
            OwnerScene->Activate(*this);
        } else {
            OwnerScene->Deactivate(*this);
        }
    }
}

SceneNode& SceneNode::CreateChild(std::string name) {
    return OwnerScene->CreateNode(std::move(name), this);
}

size_t SceneNode::GetSiblingIndex() const {
    if (Parent == nullptr) {
        for (size_t i = 0; i < OwnerScene->GetRootCount(); ++i) {
            if (&OwnerScene->GetRoot(i) == this) {
                return i;
            }
        }
        return 0;
    }
    for (size_t i = 0; i < Parent->Children.size(); ++i) {
        if (Parent->Children[i].get() == this) {
            return i;
        }
    }
    return 0;
}

SceneNode* SceneNode::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Only direct children are compared at each step, and the first one with the name is followed
    // without trying later ones.
    for (const auto& child : Children) {
        if (child->Name == head && !child->Destroying) {
            return slash == std::string::npos ? child.get() : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Mat4 SceneNode::GetLocalToWorld() const {
    const Mat4 local = Mat4::TRS(LocalPosition, LocalRotation, LocalScale);
    return Parent != nullptr ? Parent->GetLocalToWorld() * local : local;
}

Mat4 SceneNode::GetWorldToLocal() const {
    return GetLocalToWorld().Inverse();
}

Vec3 SceneNode::GetPosition() const {
    return Parent != nullptr ? Parent->TransformPoint(LocalPosition) : LocalPosition;
}

void SceneNode::SetPosition(Vec3 position) {
    LocalPosition = Parent != nullptr ? Parent->InverseTransformPoint(position) : position;
}

Quat SceneNode::GetRotation() const {
    return Parent != nullptr ? Parent->GetRotation() * LocalRotation : LocalRotation;
}

void SceneNode::SetRotation(Quat rotation) {
    // Undoes the parent's rotation first: with the parent turned 30 degrees and a target of 90
    // about the same axis, the local rotation is 60, and GetRotation gives 90 again.
    LocalRotation = Parent != nullptr ? Quat::Inverse(Parent->GetRotation()) * rotation : rotation;
}

Vec3 SceneNode::GetLossyScale() const {
    if (Parent == nullptr) {
        return LocalScale;
    }
    // A product per axis that leaves rotation out: a parent at (2, 1, 1) and a local scale of (3,
    // 1, 1) give (6, 1, 1).
    return Vec3::Scale(Parent->GetLossyScale(), LocalScale);
}

Vec3 SceneNode::TransformPoint(Vec3 localPoint) const {
    return GetLocalToWorld().MultiplyPoint3x4(localPoint);
}

Vec3 SceneNode::InverseTransformPoint(Vec3 worldPoint) const {
    return GetWorldToLocal().MultiplyPoint3x4(worldPoint);
}

Vec3 SceneNode::TransformDirection(Vec3 localDirection) const {
    // Only rotation applies, so the node's position and scale do not affect the result.
    return GetRotation() * localDirection;
}

void SceneNode::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    SetRotation(Quat::LookRotation(worldTarget - GetPosition(), worldUp));
}

void SceneNode::Attach(std::unique_ptr<Component> component) {
    // Node and ownership must be in place before Register, which reads Node and, outside a build
    // on an active node, runs OnCreated and OnEnabled inside this call. Those hooks may already
    // destroy the component, which is then looked up in Components.
    component->Node = this;
    Component& attached = *component;
    Components.push_back(std::move(component));
    OwnerScene->Register(attached);
}

} // namespace tintrove
