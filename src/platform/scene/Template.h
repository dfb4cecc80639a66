// A template builds a fresh node subtree with its parts and their tuning values,
// as a scene editor's prefab would. Instantiating one (Scene::Instantiate) runs
// the builder on a new root node; the parts' created hooks run once the whole
// subtree exists.
#pragma once

#include <functional>
#include <string>

namespace tintrove {

class SceneNode;

struct Template {
    std::string Name;
    std::function<void(SceneNode& root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

} // namespace tintrove
