// Draws the scene's meshes lit, instanced: one draw call per mesh and shader,
// however many rings share them. It also draws the table under the board, the
// soft contact discs under resting meshes and the paint particles, and keeps
// the jiggle springs (render state only; the scene is never changed).
#pragma once

#include "platform/assets/MeshData.h"
#include "platform/math/Mat4.h"
#include "render/ShaderProgram.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tintrove {

class Scene;
class SceneNode;
class JiggleBody;

class MeshPass {
public:
    explicit MeshPass(const RenderAssets& assets) : Assets(assets) {}
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    bool Initialise(std::string& error);
    // Gathers this frame's instances from the scene; `seconds` is the scene's
    // clock, which drives the springs.
    void Collect(const Scene& scene, double seconds);
    void DrawTable(const Mat4& viewProjection, Vec3 boardCentre);
    void DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition);
    void DrawContacts(const Mat4& viewProjection);
    int GetDrawCalls() const { return DrawCalls; }
    void ResetDrawCalls() { DrawCalls = 0; }
    size_t GetInstanceCount() const;

private:
    struct Instance {
        float Model[16];
        float Color[4];
        float ColorDim[4];
        float Sensor[4];
        float Bend[4];
        float Lag[4];
    };
    struct GpuMesh {
        GLuint VertexArray = 0;
        GLuint VertexBuffer = 0;
        GLuint IndexBuffer = 0;
        GLsizei IndexCount = 0;
        float HalfHeight = 0.5f;
    };
    struct Spring {
        Vec3 Position;
        Vec3 Velocity;
        bool Seen = false;
    };
    struct Contact {
        float X, Z, Radius, Strength;
    };
    using GroupKey = std::pair<std::string, std::string>; // mesh, shader

    GpuMesh* FindMesh(const std::string& name);
    void CollectNode(const SceneNode& node, float delta);
    void CollectParticles(const SceneNode& node);
    Vec3 UpdateSpring(const JiggleBody& body, Vec3 target, float delta);

    const RenderAssets& Assets;
    ShaderProgram MeshProgram;
    ShaderProgram TableProgram;
    ShaderProgram ContactProgram;
    std::map<std::string, GpuMesh> Meshes;
    GLuint InstanceBuffer = 0;
    GLuint QuadVertexArray = 0;
    GLuint QuadBuffer = 0;
    GLuint ContactBuffer = 0;
    std::map<GroupKey, std::vector<Instance>> Groups;
    std::vector<Contact> Contacts;
    std::unordered_map<const JiggleBody*, Spring> Springs;
    double LastSeconds = -1.0;
    int DrawCalls = 0;
};

} // namespace tintrove
