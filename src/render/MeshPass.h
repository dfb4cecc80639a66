// Draws the scene's meshes lit, instanced: one draw call per mesh and shading,
// however many parts share them. It also draws the table under the scene, the
// soft contact shade under meshes low over it and the particles, and keeps
// the jiggle springs (render state only; the scene is never changed). What it
// draws and how it looks come from the parts and the scene's environment.
#pragma once

#include "platform/assets/MeshData.h"
#include "platform/math/Mat4.h"
#include "platform/parts/Environment.h"
#include "platform/parts/Shading.h"
#include "render/MeshLayout.h"
#include "render/ShaderProgram.h"
#include "render/SymbolSheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintrove {

class ColorSymbols;
class Scene;
class SceneNode;
class JiggleBody;
class ParticleEmitter;

class MeshPass {
public:
    MeshPass() = default;
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    // Where the scene is seen from, for the choice between a mesh and its
    // coarser version: screen pixels per world unit at a distance of 1.
    struct View {
        Vec3 Eye;
        Vec3 Forward;
        float PixelsPerUnit = 1.0f;
    };

    bool Initialise(std::string& error);
    // Gathers this frame's instances from the scene; `seconds` is the scene's
    // clock, which drives the springs; the contact shade follows `environment`;
    // surfaces with a place for symbols show those of `symbols` (none: no symbols).
    void Collect(const Scene& scene, double seconds, const Environment& environment,
                 const View& view, const ColorSymbols* symbols);
    void DrawTable(const Mat4& viewProjection, const Environment& environment, Vec3 viewCentre);
    void DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition, Vec3 lightDirection,
                    const SymbolSheet& sheet);
    // The soft shades gathered by Collect, each in its own tint.
    void DrawContacts(const Mat4& viewProjection);
    int GetDrawCalls() const { return DrawCalls; }
    void ResetDrawCalls() { DrawCalls = 0; }
    size_t GetInstanceCount() const;

private:
    struct GpuMesh {
        GLuint VertexArray = 0;
        GLuint VertexBuffer = 0;
        GLuint IndexBuffer = 0;
        GLsizei IndexCount = 0;
        uint64_t LastUsed = 0;
        std::shared_ptr<const MeshData> Keep; // holds the mesh's identity while uploaded
    };
    // The instances of one mesh with one shading.
    struct Group {
        std::shared_ptr<const MeshData> Mesh;
        std::shared_ptr<const Shading> Look;
        std::vector<MeshInstance> Instances;
        uint64_t LastUsed = 0;
    };
    // Uniform locations, looked up once.
    struct MeshUniformSet {
        GLint ViewProjection, CameraPosition, LightDirection, Specular, Shininess, Sharpness, Rim,
            Sheen, Wrap, Glow, Depth, Symbols, SymbolCell, SymbolEdge, SymbolPlace;
    };
    struct TableUniformSet {
        GLint ViewProjection, Extent, CentreColor, EdgeColor, Centre, Radius;
    };
    struct ContactUniformSet {
        GLint ViewProjection;
    };
    struct Spring {
        Vec3 Position;
        Vec3 Velocity;
        bool Seen = false;
    };
    struct Contact {
        float X, Z, Radius, Strength;
        float R, G, B;
    };

    GpuMesh* Upload(const std::shared_ptr<const MeshData>& mesh);
    Group& GroupFor(const std::shared_ptr<const MeshData>& mesh,
                    const std::shared_ptr<const Shading>& look);
    void Add(Group& group, MeshInstance& instance, Vec3 position, float halfHeight);
    void MarkSymbol(MeshInstance& instance, const Shading& look, ColorRGBA color) const;
    void CollectNode(const SceneNode& node, float delta, const Environment& environment);
    // The mesh, or the coarsest version of it that still looks the same at
    // its size on the screen.
    const std::shared_ptr<const MeshData>& ForScreen(const std::shared_ptr<const MeshData>& mesh,
                                                     Vec3 position, float scale) const;
    void CollectParticles(const ParticleEmitter& emitter);
    Vec3 UpdateSpring(const JiggleBody& body, Vec3 target, float delta);

    ShaderProgram MeshProgram;
    ShaderProgram TableProgram;
    ShaderProgram ContactProgram;
    MeshUniformSet MeshUniforms{};
    TableUniformSet TableUniforms{};
    ContactUniformSet ContactUniforms{};
    // For a material with no shading of its own.
    std::shared_ptr<const Shading> PlainLook;
    std::unordered_map<const MeshData*, GpuMesh> Meshes;
    GLuint InstanceBuffer = 0;
    GLuint QuadVertexArray = 0;
    GLuint QuadBuffer = 0;
    GLuint ContactBuffer = 0;
    std::vector<Group> Groups;
    size_t LastGroup = 0;
    std::vector<Contact> Contacts;
    std::unordered_map<const JiggleBody*, Spring> Springs;
    View Seen;
    const ColorSymbols* ShownSymbols = nullptr; // this frame's, while collecting
    double LastSeconds = -1.0;
    uint64_t Frame = 0;
    int DrawCalls = 0;
};

} // namespace tintrove
