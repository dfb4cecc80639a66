#include "content/GameLooks.h"

#include "platform/parts/Environment.h"
#include "platform/parts/Material.h"
#include "platform/scene/SceneNode.h"

#include <utility>

namespace tintrove {

namespace {

// The warm table under the board: light where the view looks, darker towards
// the screen's edges, which are the background's colour.
constexpr ColorRGBA TableCentre{0.93f, 0.87f, 0.80f, 1.0f};
constexpr ColorRGBA TableEdge{0.74f, 0.64f, 0.58f, 1.0f};

std::shared_ptr<const Shading> MakeShading(const char* name, float specular, float shininess,
                                           float rim) {
    Shading shading;
    shading.Name = name;
    shading.LitColor = Material::PropertyToId(ColorProperty);
    shading.ShadeColor = Material::PropertyToId(ColorDimProperty);
    shading.Specular = specular;
    shading.Shininess = shininess;
    shading.Rim = rim;
    return std::make_shared<const Shading>(std::move(shading));
}

} // namespace

const GameShadingSet& GameShadings() {
    static const GameShadingSet shadings{
        MakeShading("jelly", 0.85f, 90.0f, 0.45f),
        MakeShading("stand", 0.18f, 18.0f, 0.12f),
        MakeShading("paint", 0.6f, 60.0f, 0.25f),
    };
    return shadings;
}

void AddGameEnvironment(SceneNode& cameraNode) {
    Environment& environment = cameraNode.AddComponent<Environment>();
    environment.Background = TableEdge;
    // Soft light from above, a little from the left and from behind the board.
    environment.LightDirection = Vec3{-0.35f, -1.0f, 0.45f}.Normalized();
    environment.TableLook = {TableCentre, TableEdge, 14.0f, 60.0f};
    environment.Contacts = {{0.18f, 0.12f, 0.10f, 1.0f}, 0.34f, 1.2f, 0.62f};
}

} // namespace tintrove
