#include "render/MeshPass.h"

#include "platform/parts/JiggleBody.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/ParticleEmitter.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "render/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace tintrove {

namespace {

constexpr const char* ParticleMesh = "paint_sphere";
constexpr Vec3 LightDirection{-0.35f, -1.0f, 0.45f};

struct Look {
    float Specular;
    float Shininess;
    float Rim;
};

// The shader names of the scene's materials; anything else is lit like the stand.
Look LookOf(const std::string& shader) {
    if (shader == "jelly") {
        return {0.85f, 90.0f, 0.45f};
    }
    return {0.18f, 18.0f, 0.12f};
}

void CopyColor(float (&to)[4], ColorRGBA color) {
    to[0] = color.r;
    to[1] = color.g;
    to[2] = color.b;
    to[3] = color.a;
}

// A stable pseudo-random value in [0, 1) for particle `index` of a burst.
float Hash01(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

} // namespace

MeshPass::~MeshPass() {
    for (auto& [name, mesh] : Meshes) {
        glDeleteVertexArrays(1, &mesh.VertexArray);
        glDeleteBuffers(1, &mesh.VertexBuffer);
        glDeleteBuffers(1, &mesh.IndexBuffer);
    }
    if (InstanceBuffer != 0) {
        glDeleteBuffers(1, &InstanceBuffer);
        glDeleteBuffers(1, &QuadBuffer);
        glDeleteBuffers(1, &ContactBuffer);
        glDeleteVertexArrays(1, &QuadVertexArray);
    }
}

bool MeshPass::Initialise(std::string& error) {
    if (!MeshProgram.Build(Shaders::MeshVertex, Shaders::MeshFragment, error) ||
        !TableProgram.Build(Shaders::TableVertex, Shaders::TableFragment, error) ||
        !ContactProgram.Build(Shaders::ContactVertex, Shaders::ContactFragment, error)) {
        return false;
    }
    glGenBuffers(1, &InstanceBuffer);
    glGenBuffers(1, &ContactBuffer);
    // A unit square in the x-z plane, for the table and the contact discs.
    const float quad[] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, -1, 1, 0, 1, -1, 0, 1};
    glGenVertexArrays(1, &QuadVertexArray);
    glGenBuffers(1, &QuadBuffer);
    glBindVertexArray(QuadVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, QuadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, ContactBuffer);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Contact), nullptr);
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    return true;
}

MeshPass::GpuMesh* MeshPass::FindMesh(const std::string& name) {
    if (const auto found = Meshes.find(name); found != Meshes.end()) {
        return found->second.IndexCount > 0 ? &found->second : nullptr;
    }
    GpuMesh& mesh = Meshes[name];
    const auto source = Assets.Meshes.find(name);
    if (source == Assets.Meshes.end() || source->second.Indices.empty()) {
        return nullptr; // an unknown mesh draws nothing, and is looked up once
    }
    const MeshData& data = source->second;
    glGenVertexArrays(1, &mesh.VertexArray);
    glGenBuffers(1, &mesh.VertexBuffer);
    glGenBuffers(1, &mesh.IndexBuffer);
    glBindVertexArray(mesh.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint32_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint i = 0; i < 9; ++i) {
        const GLuint location = 3 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<const void*>(static_cast<size_t>(i) * 16));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    mesh.IndexCount = static_cast<GLsizei>(data.Indices.size());
    mesh.HalfHeight = data.HalfHeight;
    return &mesh;
}

Vec3 MeshPass::UpdateSpring(const JiggleBody& body, Vec3 target, float delta) {
    auto [found, inserted] = Springs.try_emplace(&body);
    Spring& spring = found->second;
    spring.Seen = true;
    if (inserted || delta <= 0.0f) {
        if (inserted) {
            spring.Position = target;
        }
        return spring.Position - target;
    }
    // Small fixed steps keep the spring stable at any frame rate.
    const int steps = std::clamp(static_cast<int>(std::ceil(delta / 0.005f)), 1, 40);
    const float step = delta / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const Vec3 force =
            (target - spring.Position) * body.Stiffness - spring.Velocity * body.Damping;
        spring.Velocity += force * step;
        spring.Position += spring.Velocity * step;
    }
    Vec3 lag = spring.Position - target;
    if (lag.Length() > body.MaxOffset) {
        lag = lag.Normalized() * body.MaxOffset;
        spring.Position = target + lag;
    }
    return lag;
}

void MeshPass::CollectNode(const SceneNode& node, float delta) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const auto* renderer = node.GetComponent<MeshRenderer>();
    if (renderer != nullptr && renderer->IsEnabled() && !renderer->Materials.empty()) {
        const Material& material = renderer->Materials.front();
        Instance instance{};
        const Mat4 model = node.GetLocalToWorld();
        std::memcpy(instance.Model, model.m.data(), sizeof(instance.Model));
        const ColorRGBA color = material.GetColor("_Color");
        CopyColor(instance.Color, color);
        CopyColor(instance.ColorDim,
                  material.HasColor("_ColorDim")
                      ? material.GetColor("_ColorDim")
                      : ColorRGBA{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a});
        const auto meshData = Assets.Meshes.find(renderer->Mesh);
        instance.Bend[3] = meshData != Assets.Meshes.end() ? meshData->second.HalfHeight : 0.5f;
        if (const auto* deformer = node.GetComponent<SoftBodyDeformer>();
            deformer != nullptr && deformer->IsEnabled() && !deformer->Sensors.empty()) {
            const SoftBodySensor& sensor = deformer->Sensors.front();
            instance.Sensor[0] = sensor.LocalPosition.x;
            instance.Sensor[1] = sensor.LocalPosition.y;
            instance.Sensor[2] = sensor.LocalPosition.z;
            instance.Sensor[3] = std::max(sensor.Radius, 0.0f);
            instance.Bend[0] = sensor.LocalTranslationOffset.x;
            instance.Bend[1] = sensor.LocalTranslationOffset.y;
            instance.Bend[2] = sensor.LocalTranslationOffset.z;
        }
        const Vec3 position = node.GetPosition();
        if (const auto* jiggle = node.GetComponent<JiggleBody>();
            jiggle != nullptr && jiggle->IsEnabled()) {
            const Vec3 lag = UpdateSpring(*jiggle, position, delta);
            instance.Lag[0] = lag.x;
            instance.Lag[1] = lag.y;
            instance.Lag[2] = lag.z;
        }
        if (color.a > 0.01f) {
            Groups[{renderer->Mesh, material.GetShader()}].push_back(instance);
            // Meshes low over the floor darken it softly below them.
            const float lift = std::max(position.y - instance.Bend[3], 0.0f);
            const float scale = std::max(node.GetLossyScale().x, 0.0f);
            if (lift < 1.2f && scale > 0.05f) {
                const float radius = 0.62f * scale * (1.0f + lift * 0.6f);
                Contacts.push_back(
                    {position.x, position.z, radius, 0.34f * color.a * (1.0f - lift / 1.2f)});
            }
        }
    }
    CollectParticles(node);
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        CollectNode(node.GetChild(i), delta);
    }
}

void MeshPass::CollectParticles(const SceneNode& node) {
    const auto* emitter = node.GetComponent<ParticleEmitter>();
    if (emitter == nullptr || !emitter->IsActiveAndEnabled() || !emitter->IsPlaying()) {
        return;
    }
    const auto time = static_cast<float>(emitter->GetPlayTime());
    const float life = std::max(emitter->Duration, 1e-3f);
    const float age = time / life;
    const Vec3 origin = node.GetPosition();
    const int count = std::clamp(emitter->BurstCount, 0, 512);
    // The burst is the same on every frame and every run: each droplet's
    // direction and speed come from its index.
    for (int i = 0; i < count; ++i) {
        const auto seed = static_cast<uint32_t>(i) * 4u;
        const float yaw = Hash01(seed) * 6.2831853f;
        const float up = 0.35f + 0.65f * Hash01(seed + 1);
        const float speed = emitter->StartSpeed * (0.55f + 0.45f * Hash01(seed + 2));
        const float flat = std::sqrt(std::max(1.0f - up * up, 0.0f));
        const Vec3 velocity = Vec3(std::cos(yaw) * flat, up, std::sin(yaw) * flat) * speed;
        Vec3 at =
            origin + velocity * time + Vec3(0.0f, -0.5f * emitter->Gravity * time * time, 0.0f);
        at.y = std::max(at.y, 0.02f);
        const float size = emitter->StartSize * (0.6f + 0.8f * Hash01(seed + 3)) *
                           std::sqrt(std::max(1.0f - age, 0.0f));
        Instance instance{};
        const Mat4 model = Mat4::TRS(at, Quat::Identity(), Vec3::One() * size);
        std::memcpy(instance.Model, model.m.data(), sizeof(instance.Model));
        const ColorRGBA color = emitter->StartColor;
        CopyColor(instance.Color, color);
        CopyColor(instance.ColorDim, {color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, color.a});
        instance.Bend[3] = 0.5f;
        Groups[{ParticleMesh, "jelly"}].push_back(instance);
    }
}

void MeshPass::Collect(const Scene& scene, double seconds) {
    for (auto& group : Groups) {
        group.second.clear();
    }
    Contacts.clear();
    const float delta =
        LastSeconds < 0.0 ? 0.0f : static_cast<float>(std::clamp(seconds - LastSeconds, 0.0, 0.1));
    LastSeconds = seconds;
    for (auto& [body, spring] : Springs) {
        spring.Seen = false;
    }
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        CollectNode(scene.GetRoot(i), delta);
    }
    std::erase_if(Springs, [](const auto& entry) { return !entry.second.Seen; });
}

size_t MeshPass::GetInstanceCount() const {
    size_t count = 0;
    for (const auto& group : Groups) {
        count += group.second.size();
    }
    return count;
}

namespace {

void SetCapability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Whether a column-major model matrix turns space inside out.
bool IsMirrored(const float (&m)[16]) {
    const float determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) -
                              m[4] * (m[1] * m[10] - m[2] * m[9]) +
                              m[8] * (m[1] * m[6] - m[2] * m[5]);
    return determinant < 0.0f;
}

} // namespace

void MeshPass::DrawTable(const Mat4& viewProjection, Vec3 boardCentre) {
    TableProgram.Use();
    glUniformMatrix4fv(TableProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       viewProjection.m.data());
    glUniform1f(TableProgram.Uniform("uExtent"), 60.0f);
    glUniform3f(TableProgram.Uniform("uCentreColor"), 0.93f, 0.87f, 0.80f);
    glUniform3f(TableProgram.Uniform("uEdgeColor"), 0.74f, 0.64f, 0.58f);
    glUniform2f(TableProgram.Uniform("uCentre"), boardCentre.x, boardCentre.z);
    glUniform1f(TableProgram.Uniform("uRadius"), 14.0f);
    glBindVertexArray(QuadVertexArray);
    glVertexAttribDivisor(3, 1);
    glDisableVertexAttribArray(3);
    // The table is opaque: without blending a software rasteriser skips
    // reading back every pixel it covers, and it covers the whole screen.
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_BLEND);
    glEnableVertexAttribArray(3);
    ++DrawCalls;
    glBindVertexArray(0);
}

void MeshPass::DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition) {
    MeshProgram.Use();
    glUniformMatrix4fv(MeshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       viewProjection.m.data());
    glUniform3f(MeshProgram.Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y,
                cameraPosition.z);
    const Vec3 light = LightDirection.Normalized();
    glUniform3f(MeshProgram.Uniform("uLightDirection"), light.x, light.y, light.z);
    for (const auto& [key, instances] : Groups) {
        if (instances.empty()) {
            continue;
        }
        GpuMesh* mesh = FindMesh(key.first);
        if (mesh == nullptr) {
            continue;
        }
        const Look look = LookOf(key.second);
        glUniform1f(MeshProgram.Uniform("uSpecular"), look.Specular);
        glUniform1f(MeshProgram.Uniform("uShininess"), look.Shininess);
        glUniform1f(MeshProgram.Uniform("uRim"), look.Rim);
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(mesh->VertexArray);
        // Blend only a group with a fading member; opaque ones skip the read-back.
        // The meshes are closed, so their far sides are culled, unless a member
        // is mirrored (which turns its winding over).
        bool fading = false;
        bool mirrored = false;
        for (const Instance& one : instances) {
            fading = fading || one.Color[3] < 1.0f;
            mirrored = mirrored || IsMirrored(one.Model);
        }
        SetCapability(GL_BLEND, fading);
        SetCapability(GL_CULL_FACE, !mirrored);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++DrawCalls;
    }
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::DrawContacts(const Mat4& viewProjection) {
    if (Contacts.empty()) {
        return;
    }
    ContactProgram.Use();
    glUniformMatrix4fv(ContactProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       viewProjection.m.data());
    glBindBuffer(GL_ARRAY_BUFFER, ContactBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Contacts.size() * sizeof(Contact)),
                 Contacts.data(), GL_STREAM_DRAW);
    glBindVertexArray(QuadVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(Contacts.size()));
    ++DrawCalls;
    glBindVertexArray(0);
}

} // namespace tintrove
