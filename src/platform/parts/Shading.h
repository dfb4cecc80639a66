// How the renderer's lit program shades a material: which of the material's
// colour properties are its lit and its shaded side, and the highlight and rim
// that make a surface glossy or matte. Content makes one per kind of surface
// and the materials of that kind share it; a new kind of surface is a new
// value here, and a new way of shading a new field.
#pragma once

#include <cstdint>
#include <string>

namespace tintrove {

struct Shading {
    std::string Name; // for messages
    // Material colour properties (Material::PropertyToId): the side facing
    // the light, and the side away from it. A material without the shade
    // colour takes the lit colour times ShadeFactor.
    int32_t LitColor = -1;
    int32_t ShadeColor = -1;
    float ShadeFactor = 0.7f;
    // The highlight's strength and tightness, and the rim of light at the
    // silhouette.
    float Specular = 0.18f;
    float Shininess = 18.0f;
    float Rim = 0.12f;
};

} // namespace tintrove
