// A scene object: name, active flag, place in the hierarchy, transform and the
// components attached to it. A node owns its children and its components; the
// scene owns the roots. World placement is derived from the parent chain on
// request, so moving a parent moves its subtree with no bookkeeping.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tintrove {

class Scene;

class SceneNode final : public Object {
public:
    SceneNode(Scene& scene, std::string name);
    ~SceneNode() override;

    Scene& GetScene() const { return *OwnerScene; }
    const std::string& GetName() const { return Name; }
    void SetName(std::string name) { Name = std::move(name); }

    bool IsActiveSelf() const { return ActiveSelf; }
    bool IsActiveInHierarchy() const { return ActiveInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    SceneNode* GetParent() const { return Parent; }
    // Moves the node under `parent` (null: a root of the scene). With
    // `keepWorldPlacement` its world position, rotation and scale stay as they are.
    void SetParent(SceneNode* parent, bool keepWorldPlacement = true);
    SceneNode& CreateChild(std::string name);
    size_t GetChildCount() const { return Children.size(); }
    SceneNode& GetChild(size_t index) const { return *Children[index]; }
    size_t GetSiblingIndex() const;
    // Direct child by name, or a path of names separated by '/'.
    SceneNode* Find(const std::string& path) const;
    bool IsDescendantOf(const SceneNode& ancestor) const;

    // Transform, local to the parent.
    Vec3 GetLocalPosition() const { return LocalPosition; }
    void SetLocalPosition(Vec3 position) { LocalPosition = position; }
    Quat GetLocalRotation() const { return LocalRotation; }
    void SetLocalRotation(Quat rotation) { LocalRotation = rotation; }
    Vec3 GetLocalScale() const { return LocalScale; }
    void SetLocalScale(Vec3 scale) { LocalScale = scale; }
    Vec3 GetLocalEulerAngles() const { return LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { LocalRotation = Quat::Euler(degrees); }

    // Transform in world space.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(Quat rotation);
    Vec3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // The world scale as far as a scale vector can express it.
    Vec3 GetLossyScale() const;
    Mat4 GetLocalToWorld() const;
    Mat4 GetWorldToLocal() const;
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const;
    Vec3 GetForward() const { return GetRotation() * Vec3::Forward(); }
    Vec3 GetUp() const { return GetRotation() * Vec3::Up(); }
    Vec3 GetRight() const { return GetRotation() * Vec3::Right(); }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

    // Components. AddComponent constructs the component here; its created hook
    // runs at once, or at the end of the template or scene build in progress.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.ExactClass = &ComponentClassTag<T>;
        Attach(std::move(component));
        return added;
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : Components) {
            if (!component->Destroying) {
                if (T* found = As<T>(component.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // This node first, then its subtree depth first; inactive nodes only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : Children) {
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive);
        return found;
    }
    size_t GetComponentCount() const { return Components.size(); }
    Component& GetComponentAt(size_t index) const { return *Components[index]; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    // The component as a T, or null: by its recorded class when T is final.
    template <class T> static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) {
            return component->ExactClass == &ComponentClassTag<T> ? static_cast<T*>(component)
                                                                  : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    template <class T> void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy) {
            return;
        }
        for (const auto& component : Components) {
            if (T* typed = As<T>(component.get()); typed && !component->Destroying) {
                found.push_back(typed);
            }
        }
        for (const auto& child : Children) {
            child->CollectComponents(found, includeInactive);
        }
    }
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneNode> DetachChild(SceneNode& child);

    Scene* OwnerScene;
    std::string Name;
    SceneNode* Parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> Children;
    std::vector<std::unique_ptr<Component>> Components;
    bool ActiveSelf = true;
    bool ActiveInHierarchy = true;
    bool Destroying = false;

    Vec3 LocalPosition;
    Quat LocalRotation = Quat::Identity();
    Vec3 LocalScale = Vec3::One();
};

} // namespace tintrove
