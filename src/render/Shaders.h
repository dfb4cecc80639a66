// GLSL ES 3.00 sources of the renderer's programs: lit instanced meshes, the
// table the board stands on, floor contact shading and the UI (images, nine
// slices, fills and text).
#pragma once

namespace tintrove::Shaders {

extern const char* const MeshVertexBody;
extern const char* const MeshFragment;
extern const char* const TableVertex;
extern const char* const TableFragment;
extern const char* const ContactVertex;
extern const char* const ContactFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace tintrove::Shaders
