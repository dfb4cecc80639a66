// Draws a mesh (named; content/ registers the meshes the renderer builds) with
// the renderer's own material instances. Disabling the component hides it.
#pragma once

#include "platform/parts/Material.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace tintrove {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string mesh, Material material)
        : Mesh(std::move(mesh)), Materials{std::move(material)} {}

    std::string Mesh;
    std::vector<Material> Materials;

    // The first material, which most parts have exactly one of.
    Material& GetMaterial() {
        if (Materials.empty()) {
            Materials.emplace_back();
        }
        return Materials.front();
    }
};

} // namespace tintrove
