// Base of everything that lives in a scene, and the non-owning reference that
// reads as null once its target has been destroyed. A reference shares a small
// life token with its target instead of the target itself, so holding one
// never keeps a destroyed node or component around. Reading it as null is its
// contract; dereferencing it then is a broken precondition, which stops a
// development build at once.
#pragma once

#include "platform/base/Check.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace tintrove {

struct ObjectLife {
    bool Alive = true;
};

class Object {
public:
    Object() : Life(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Life->Alive = false; }

    // False from the moment the object is destroyed (immediately or at the end
    // of the frame), even while its memory is still held by the scene.
    bool IsAlive() const { return Life->Alive; }
    const std::shared_ptr<ObjectLife>& GetLife() const { return Life; }

private:
    friend class Scene;
    void MarkDestroyed() { Life->Alive = false; }

    std::shared_ptr<ObjectLife> Life;
};

// T is the target's own class, a class it derives from, or an interface it
// implements: a manager can hold another only by the narrow interface it uses.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor): reads like a pointer
    Ref(T* target)         // NOLINT(google-explicit-constructor)
        : Target(target), Life(LifeOf(target)) {}
    Ref(T& target) : Ref(&target) {} // NOLINT(google-explicit-constructor)
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
        Ref(U* target) // NOLINT(google-explicit-constructor)
        : Target(target), Life(LifeOf(target)) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(U& target)
        : Ref(&target) {} // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) // NOLINT(google-explicit-constructor)
        : Target(other.Get()), Life(Target != nullptr ? other.Life : nullptr) {}

    // The target, or null once it is destroyed.
    T* Get() const { return (Life != nullptr && Life->Alive) ? Target : nullptr; }
    T* operator->() const { return Dereferenced(); }
    T& operator*() const { return *Dereferenced(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() {
        Target = nullptr;
        Life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // The target seen as another of its classes or interfaces, or null when it
    // is gone or is not one.
    template <class U> Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast != nullptr ? Ref<U>(cast, Life) : Ref<U>();
    }

private:
    template <class> friend class Ref;

    Ref(T* target, std::shared_ptr<const ObjectLife> life)
        : Target(target), Life(std::move(life)) {}
    T* Dereferenced() const {
        T* target = Get();
        if constexpr (StopsAtBrokenPreconditions) {
            if (target == nullptr) {
                BrokenHandle(__PRETTY_FUNCTION__, Life != nullptr);
            }
        }
        return target;
    }
    template <class U> static std::shared_ptr<const ObjectLife> LifeOf(const U* target) {
        return target != nullptr ? target->GetLife() : nullptr;
    }

    T* Target = nullptr;
    std::shared_ptr<const ObjectLife> Life;
};

} // namespace tintrove
