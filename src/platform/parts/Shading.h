// How the renderer's lit program shades a material: which of the material's
// colour properties are its lit and its shaded side, the highlight, rim and
// glow that make a surface glossy jelly or matte, and where colour symbols
// stand on it. Content makes one per kind of surface and the materials of
// that kind share it; a new kind of surface is a new value here, and a new way
// of shading a new field.
#pragma once

#include <cstdint>
#include <string>

namespace tintrove {

struct Shading {
    // Where the colour symbols (platform/parts/ColorSymbols) stand on a
    // surface while they are shown: Copies around the mesh's upright axis, on
    // its top face and again on its bottom face so that a mesh turned over
    // shows them too, each Size across with its centre Radius from the axis,
    // the first FirstAngle degrees round from the mesh's -z side (the side
    // towards the viewer) and the others evenly round. Each reads upright
    // along +z, as the scene is viewed from -z. No copies: no symbols.
    struct SymbolPlace {
        int32_t Copies = 0;
        float Radius = 0.0f;
        float Size = 0.0f;
        float FirstAngle = 0.0f;
    };

    std::string Name; // for messages
    // Material colour properties (Material::PropertyToId): the side facing
    // the light, and the side away from it. A material without the shade
    // colour takes the lit colour times ShadeFactor.
    int32_t LitColor = -1;
    int32_t ShadeColor = -1;
    float ShadeFactor = 0.7f;
    // The highlight's strength and tightness, how crisp its edge is (0 soft,
    // 1 as on a wet skin), and the rim of light at the silhouette.
    float Specular = 0.18f;
    float Shininess = 18.0f;
    float Sharpness = 0.0f;
    float Rim = 0.12f;
    // A broad, faint highlight under the sharp one: the sheen of a wet skin.
    float Sheen = 0.0f;
    // How far light wraps round into the side away from it (0 to the edge of
    // the lit side, 1 all the way round); a soft glow of the surface's own
    // colour in the shade, strongest where it is seen face on, as light
    // carried inside a jelly comes out there; and how much the colour deepens
    // towards the silhouette, where the eye looks through more of it.
    float Wrap = 0.45f;
    float Glow = 0.0f;
    float Depth = 0.0f;
    // How much of its own colour the soft shade under a surface on the table
    // takes, as light through a jelly tints it (0 the scene's shade colour).
    float ShadowTint = 0.0f;
    SymbolPlace Symbols;
};

} // namespace tintrove
