// Draws a mesh with the renderer's own material instances. Disabling the
// component hides it.
#pragma once

#include "platform/assets/MeshData.h"
#include "platform/parts/Material.h"
#include "platform/scene/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace tintrove {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const MeshData> mesh, Material material)
        : Mesh(std::move(mesh)), Materials{std::move(material)} {}

    // Shared by every renderer of the same mesh; none draws nothing.
    std::shared_ptr<const MeshData> Mesh;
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
