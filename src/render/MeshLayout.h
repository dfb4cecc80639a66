// What the mesh program takes per vertex and per instance, in one place: the
// records the renderer uploads and the attribute declarations the program is
// built with, so that a location can never mean one thing on one side and
// another on the other. Adding a field to the instance is one line here and
// its use in the shader.
#pragma once

#include "platform/assets/MeshData.h"
#include "render/GlApi.h"

#include <array>
#include <cstddef>
#include <string>

namespace tintrove {

// One drawn copy of a mesh.
struct MeshInstance {
    float Model[16]; // the model matrix, column by column
    float Color[4];  // the lit side's colour
    float Shade[4];  // the colour of the side away from the light
    float Sensor[4]; // the soft-body sensor: local position, and its reach
    float Bend[4];   // the soft-body offset, and the mesh's half height
    float Lag[4];    // the jiggle's world lag, and a nudge towards the camera
    // The colour symbol: its cell on the sheet (column, row), its strength (0
    // none) and which way round it reads (1, or -1 for a mesh turned half
    // round about its upright axis); and its ink.
    float Symbol[4];
    float Ink[4];
};

struct MeshAttribute {
    const char* Type; // as GLSL names it
    const char* Name;
    GLint Components;
    size_t Offset;
};

// Per vertex, from location 0: position and normal.
inline constexpr std::array<MeshAttribute, 2> VertexAttributes{{
    {"vec3", "aPosition", 3, offsetof(MeshVertex, Position)},
    {"vec3", "aNormal", 3, offsetof(MeshVertex, Normal)},
}};

// Per instance, from the location after the vertex attributes.
inline constexpr std::array<MeshAttribute, 11> InstanceAttributes{{
    {"vec4", "iModel0", 4, offsetof(MeshInstance, Model)},
    {"vec4", "iModel1", 4, offsetof(MeshInstance, Model) + 16},
    {"vec4", "iModel2", 4, offsetof(MeshInstance, Model) + 32},
    {"vec4", "iModel3", 4, offsetof(MeshInstance, Model) + 48},
    {"vec4", "iColor", 4, offsetof(MeshInstance, Color)},
    {"vec4", "iShade", 4, offsetof(MeshInstance, Shade)},
    {"vec4", "iSensor", 4, offsetof(MeshInstance, Sensor)},
    {"vec4", "iBend", 4, offsetof(MeshInstance, Bend)},
    {"vec4", "iLag", 4, offsetof(MeshInstance, Lag)},
    {"vec4", "iSymbol", 4, offsetof(MeshInstance, Symbol)},
    {"vec4", "iInk", 4, offsetof(MeshInstance, Ink)},
}};

inline constexpr GLuint FirstInstanceLocation = VertexAttributes.size();
// OpenGL ES 3.0 and WebGL 2 promise no more.
static_assert(VertexAttributes.size() + InstanceAttributes.size() <= 16,
              "more vertex attributes than every device has");

// The program's "layout(location = N) in TYPE NAME;" lines for both tables.
std::string MeshAttributeDeclarations();
// Point the bound vertex array at the buffer bound to GL_ARRAY_BUFFER: as the
// mesh's vertices, or as the instance records.
void BindVertexAttributes();
void BindInstanceAttributes();

} // namespace tintrove
