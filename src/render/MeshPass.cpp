/*
 * Turns a scene into instanced draw calls. Collect walks the active nodes and sorts their meshes
 * and particles into groups of one mesh and one shading, beside a list of soft contact discs for
 * the table; the draw methods then send these to GL. Initialise has to succeed first, and Collect
 * has to run before the draws of a frame, because it empties and refills the lists. Groups and
 * uploaded meshes carry the number of the frame that last used them and are dropped after a long
 * idle time, while springs carry the jiggle from one frame to the next.
 */
#include "render/MeshPass.h"

#include "platform/parts/ColorSymbols.h"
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

// Meshes and groups unused for this many frames are let go.
constexpr uint64_t KeepFrames = 300;
// How far the later of two meshes in one place is brought towards the camera:
// far below what the eye sees, far above the depth buffer's steps.
constexpr float CoincidentNudge = 0.02f;

void CopyColor(float (&to)[4], ColorRGBA color) {
    to[0] = color.r;
    to[1] = color.g;
    to[2] = color.b;
    to[3] = color.a;
}

// Alpha is left alone, so the shaded side is as opaque as the lit one.
ColorRGBA Scaled(ColorRGBA color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// A stable pseudo-random value in [0, 1) for particle `index` of a burst.
float Hash01(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // A float holds every 24-bit whole number exactly, so the largest result is 16777215 /
    // 16777216 and does not round up to 1.
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void SetCapability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Whether a column-major model matrix turns space inside out.
bool IsMirrored(const float (&m)[16]) {
    // The determinant of the upper left 3 x 3 part; the translation has no say in it. A scale of
    // (-1, 1, 1) gives -1, while two negative axes give 1, which is only a rotation.
    const float determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) -
                              m[4] * (m[1] * m[10] - m[2] * m[9]) +
                              m[8] * (m[1] * m[6] - m[2] * m[5]);
    return determinant < 0.0f;
}

} // namespace

// Needs the GL context to be current still. InstanceBuffer stands for all the objects Initialise
// makes, since they are made together once the programs are built.
MeshPass::~MeshPass() {
    for (auto& [key, mesh] : Meshes) {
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
    // GLSL wants the version line before anything else, so the generated declarations go between
    // it and the shader's body.
    const std::string meshVertex =
        "#version 300 es\n" + MeshAttributeDeclarations() + Shaders::MeshVertexBody;
    // Stops at the first program that fails, with its message in `error` and before any buffer
    // exists.
    if (!MeshProgram.Build(meshVertex.c_str(), Shaders::MeshFragment, error) ||
        !TableProgram.Build(Shaders::TableVertex, Shaders::TableFragment, error) ||
        !ContactProgram.Build(Shaders::ContactVertex, Shaders::ContactFragment, error)) {
        return false;
    }
    // The uniforms are matched to the struct's fields by position, so a new one has to go in the
    // same place in both; a swap would still compile.
    MeshUniforms = {MeshProgram.Uniform("uViewProjection"), MeshProgram.Uniform("uCameraPosition"),
                    MeshProgram.Uniform("uLightDirection"), MeshProgram.Uniform("uSpecular"),
                    MeshProgram.Uniform("uShininess"),      MeshProgram.Uniform("uSharpness"),
                    MeshProgram.Uniform("uRim"),
                    MeshProgram.Uniform("uSheen"),          MeshProgram.Uniform("uWrap"),
                    MeshProgram.Uniform("uGlow"),           MeshProgram.Uniform("uDepth"),
                    MeshProgram.Uniform("uSymbols"),
                    MeshProgram.Uniform("uSymbolCell"),     MeshProgram.Uniform("uSymbolEdge"),
                    MeshProgram.Uniform("uSymbolPlace")};
    TableUniforms = {TableProgram.Uniform("uViewProjection"), TableProgram.Uniform("uExtent"),
                     TableProgram.Uniform("uCentreColor"),    TableProgram.Uniform("uEdgeColor"),
                     TableProgram.Uniform("uCentre"),         TableProgram.Uniform("uRadius")};
    ContactUniforms = {ContactProgram.Uniform("uViewProjection")};
    // Stands in wherever a material or emitter brings no shading, so that a group has one to read
    // its uniforms from.
    PlainLook = std::make_shared<const Shading>();
    // Has to exist before the first Upload, which ties each mesh's vertex array to it.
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
    glEnableVertexAttribArray(1);
    // A vertex array remembers the buffer bound at this call, so DrawContacts can refill
    // ContactBuffer without setting this up again. Location 1 takes x, z, radius and strength,
    // location 2 the tint, and the divisor of 1 moves both on once per disc instead of once per
    // corner.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Contact), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Contact),
                          reinterpret_cast<const void*>(offsetof(Contact, R)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

// Uploads a mesh the first time it is drawn and finds it by its address from then on. Gives
// nullptr for a mesh without indices.
MeshPass::GpuMesh* MeshPass::Upload(const std::shared_ptr<const MeshData>& data) {
    GpuMesh& mesh = Meshes[data.get()];
    mesh.LastUsed = Frame;
    if (mesh.Keep != nullptr) {
        return mesh.IndexCount > 0 ? &mesh : nullptr;
    }
    // Holding the mesh keeps its address from being reused by another one while the entry exists.
    // It also marks the entry as looked at, so an empty mesh is not tried again.
    mesh.Keep = data;
    if (data->Indices.empty()) {
        return nullptr; // an empty mesh draws nothing, and is looked at once
    }
    glGenVertexArrays(1, &mesh.VertexArray);
    glGenBuffers(1, &mesh.VertexBuffer);
    glGenBuffers(1, &mesh.IndexBuffer);
    glBindVertexArray(mesh.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data->Vertices.size() * sizeof(MeshVertex)),
                 data->Vertices.data(), GL_STATIC_DRAW);
    BindVertexAttributes();
    // The index buffer's binding is part of the vertex array, so it has to be made while that
    // array is bound, and the array has to be let go first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data->Indices.size() * sizeof(uint32_t)),
                 data->Indices.data(), GL_STATIC_DRAW);
    // All meshes read their instances from this one buffer; DrawMeshes refills it for each group.
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    BindInstanceAttributes();
    glBindVertexArray(0);
    mesh.IndexCount = static_cast<GLsizei>(data->Indices.size());
    return &mesh;
}

// Each group costs a draw call, so instances are brought together wherever possible. Mesh and
// shading are compared by pointer: two shadings with equal values but separate objects make two
// groups.
MeshPass::Group& MeshPass::GroupFor(const std::shared_ptr<const MeshData>& mesh,
                                    const std::shared_ptr<const Shading>& look) {
    // Neighbouring parts mostly share their mesh and shading.
    if (LastGroup < Groups.size() && Groups[LastGroup].Mesh == mesh &&
        Groups[LastGroup].Look == look) {
        return Groups[LastGroup];
    }
    for (size_t i = 0; i < Groups.size(); ++i) {
        if (Groups[i].Mesh == mesh && Groups[i].Look == look) {
            LastGroup = i;
            return Groups[i];
        }
    }
    // Taken before the group is added, so it is the new group's index.
    LastGroup = Groups.size();
    Group& group = Groups.emplace_back();
    group.Mesh = mesh;
    group.Look = look;
    return group;
}

const std::shared_ptr<const MeshData>&
MeshPass::ForScreen(const std::shared_ptr<const MeshData>& mesh, Vec3 position, float scale) const {
    // Distance along the view direction. At or behind the eye there is no sensible size on screen
    // and the division below would fail, so the mesh is kept as it is.
    const float depth = Vec3::Dot(position - Seen.Eye, Seen.Forward);
    if (mesh->Coarser == nullptr || depth <= 0.0f) {
        return mesh;
    }
    const float pixels = mesh->Radius * scale * Seen.PixelsPerUnit / depth;
    const std::shared_ptr<const MeshData>* chosen = &mesh;
    // Each mesh in the chain has its own limit. With radius 0.5, scale 1, 1000 pixels per unit and
    // depth 10 the size is 50 pixels, so a limit of 60 moves on to the coarser mesh and a limit of
    // 40 there ends the search.
    while ((*chosen)->Coarser != nullptr && pixels < (*chosen)->CoarserBelowPixels) {
        chosen = &(*chosen)->Coarser;
    }
    return *chosen;
}

// Expects the instance's matrix to be filled in. Only the last instance of the same group is
// compared, and its nudge is built upon, so a third mesh in one place gets 0.04.
void MeshPass::Add(Group& group, MeshInstance& instance, Vec3 position, float halfHeight) {
    group.LastUsed = Frame;
    // Two meshes in one place (a merging pair meets) would fight over every
    // pixel's depth; the later is drawn a hair nearer and wins throughout.
    if (!group.Instances.empty()) {
        const MeshInstance& before = group.Instances.back();
        const Vec3 at{before.Model[12], before.Model[13], before.Model[14]};
        if ((position - at).Length() < halfHeight) {
            instance.Lag[3] = before.Lag[3] + CoincidentNudge;
        }
    }
    group.Instances.push_back(instance);
}

// The symbol of the instance's colour, when its surface has a place for one.
void MeshPass::MarkSymbol(MeshInstance& instance, const Shading& look, ColorRGBA color) const {
    // Returning early leaves the symbol's strength at the 0 it was created with, which means none.
    if (ShownSymbols == nullptr || look.Symbols.Copies <= 0) {
        return;
    }
    const ColorSymbols::Match match = ShownSymbols->Find(color);
    if (match.Symbol == nullptr || match.Strength <= 0.0f) {
        return;
    }
    // At least one column, so that the remainder and the division are defined. Cell 7 on a sheet
    // of 4 columns is column 3, row 1.
    const int32_t columns = std::max(ShownSymbols->Columns, 1);
    const int32_t cell = std::max(match.Symbol->Cell, 0);
    instance.Symbol[0] = static_cast<float>(cell % columns);
    instance.Symbol[1] = static_cast<float>(cell / columns);
    instance.Symbol[2] = match.Strength;
    // A mesh turned half round about its upright axis (its x axis pointing
    // back along the world's) reads its symbols the other way round, so that
    // at rest they always stand upright to the viewer.
    instance.Symbol[3] = instance.Model[0] < 0.0f ? -1.0f : 1.0f;
    CopyColor(instance.Ink, match.Symbol->Ink);
}

// Moves the body's spring towards `target` and returns how far it lags behind. Setting Seen keeps
// the spring from being dropped at the end of Collect.
Vec3 MeshPass::UpdateSpring(const JiggleBody& body, Vec3 target, float delta) {
    auto [found, inserted] = Springs.try_emplace(&body);
    Spring& spring = found->second;
    spring.Seen = true;
    // A new spring starts at its target, so a mesh that appears does not swing in from elsewhere.
    // With no time passed the spring stays put, but its lag still follows a moved target.
    if (inserted || delta <= 0.0f) {
        if (inserted) {
            spring.Position = target;
        }
        return spring.Position - target;
    }
    // Small fixed steps keep the spring stable at any frame rate.
    const int steps = std::clamp(static_cast<int>(std::ceil(delta / 0.005f)), 1, 40);
    // A frame of 1/60 s is cut into 4 steps of about 0.0042 s.
    const float step = delta / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const Vec3 force =
            (target - spring.Position) * body.Stiffness - spring.Velocity * body.Damping;
        // The velocity comes first and the position uses the new one; the other way round, a
        // spring gains energy with each step.
        spring.Velocity += force * step;
        spring.Position += spring.Velocity * step;
    }
    Vec3 lag = spring.Position - target;
    // The shortened lag is written back to the spring, so the next frame starts from the limit and
    // not from beyond it.
    if (lag.Length() > body.MaxOffset) {
        lag = lag.Normalized() * body.MaxOffset;
        spring.Position = target + lag;
    }
    return lag;
}

// Visits the node, then its children. An inactive node ends the walk here, so nothing below it is
// drawn and its springs are dropped.
void MeshPass::CollectNode(const SceneNode& node, float delta, const Environment& environment) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const auto* renderer = node.GetComponent<MeshRenderer>();
    if (renderer != nullptr && renderer->IsEnabled() && renderer->Mesh != nullptr &&
        !renderer->Materials.empty()) {
        // Only the first material is drawn.
        const Material& material = renderer->Materials.front();
        const std::shared_ptr<const Shading>& look =
            material.GetShading() != nullptr ? material.GetShading() : PlainLook;
        // Starts at zero throughout, which leaves bend, lag and symbol without effect unless they
        // are filled in below.
        MeshInstance instance{};
        const Mat4 model = node.GetLocalToWorld();
        std::memcpy(instance.Model, model.m.data(), sizeof(instance.Model));
        const ColorRGBA color = material.GetColor(look->LitColor);
        CopyColor(instance.Color, color);
        CopyColor(instance.Shade, material.HasColor(look->ShadeColor)
                                      ? material.GetColor(look->ShadeColor)
                                      : Scaled(color, look->ShadeFactor));
        // Comes after the matrix is copied, because the symbol's reading direction is taken from
        // it.
        MarkSymbol(instance, *look, color);
        const float halfHeight = renderer->Mesh->HalfHeight;
        instance.Bend[3] = halfHeight;
        if (const auto* deformer = node.GetComponent<SoftBodyDeformer>();
            deformer != nullptr && deformer->IsEnabled() && !deformer->Sensors.empty()) {
            // An instance has room for one sensor, so only the first is used.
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
        // A mesh this faint gets neither an instance nor a contact disc, yet its spring has
        // already been moved on, so it does not jump when the mesh fades back in.
        if (color.a > 0.01f) {
            const float scale = std::max(node.GetLossyScale().x, 0.0f);
            Add(GroupFor(ForScreen(renderer->Mesh, position, scale), look), instance, position,
                halfHeight);
            // Meshes low over the table darken it softly below them, in their
            // own colour as far as light shines through them; one that sinks
            // into the table takes its shade with it.
            const Environment::ContactShade& shade = environment.Contacts;
            // The table lies at y = 0. With a half height of 0.5, a centre at 0.8 is lifted by
            // 0.3.
            const float lift = std::max(position.y - halfHeight, 0.0f);
            // Goes from 0 with the centre on the table to 1 a full height below it: with a half
            // height of 0.5, a centre at -0.25 gives 0.25.
            const float sunk = std::clamp(-position.y / (2.0f * halfHeight), 0.0f, 1.0f);
            // As the lift is at least 0, passing this test means Reach is above 0, and the
            // division below relies on that.
            if (lift < shade.Reach && scale > 0.05f && sunk < 1.0f) {
                const float radius = shade.Size * scale * (1.0f + lift * 0.6f);
                const ColorRGBA tint = ColorRGBA::Lerp(
                    shade.Color, color, look->ShadowTint);
                // The strength reaches zero just where the test above ends, so a disc fades out
                // instead of vanishing at once. At half of Reach, an opaque mesh above the table
                // casts half of Strength.
                Contacts.push_back(
                    {position.x, position.z, radius,
                     shade.Strength * color.a * (1.0f - lift / shade.Reach) * (1.0f - sunk),
                     tint.r, tint.g, tint.b});
            }
        }
    }
    // Kept apart from the mesh above, so a node without a renderer can still emit.
    if (const auto* emitter = node.GetComponent<ParticleEmitter>()) {
        CollectParticles(*emitter);
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        CollectNode(node.GetChild(i), delta, environment);
    }
}

// Works out each particle from the play time alone and stores nothing between frames, so a skipped
// frame does not alter the burst.
void MeshPass::CollectParticles(const ParticleEmitter& emitter) {
    if (!emitter.IsActiveAndEnabled() || !emitter.IsPlaying() || emitter.Mesh == nullptr) {
        return;
    }
    const std::shared_ptr<const Shading>& look = emitter.Look != nullptr ? emitter.Look : PlainLook;
    Group& group = GroupFor(emitter.Mesh, look);
    group.LastUsed = Frame;
    Group* splats = nullptr;
    if (emitter.SplatOnGround && emitter.SplatMesh != nullptr) {
        splats = &GroupFor(emitter.SplatMesh, look);
        splats->LastUsed = Frame;
    }
    const auto time = static_cast<float>(emitter.GetPlayTime());
    // The small lower limits here and for gravity keep the divisions below defined. Age can pass
    // 1, which the sizes below clamp.
    const float life = std::max(emitter.Duration, 1e-3f);
    const float age = time / life;
    const Vec3 origin = emitter.GetNode().GetPosition();
    const float gravity = std::max(emitter.Gravity, 1e-3f);
    const float drop = std::max(origin.y - emitter.GroundHeight, 0.0f);
    const ColorRGBA color = emitter.StartColor;
    const ColorRGBA shade = Scaled(color, look->ShadeFactor);
    const int count = std::clamp(emitter.BurstCount, 0, 512);
    // How long a landing drop takes to spread flat.
    constexpr float Spread = 0.09f;
    // The burst is the same on every frame and every run: each particle's
    // direction, speed and size come from its index.
    for (int i = 0; i < count; ++i) {
        // Each particle uses four seeds, from this one to three further on, so stepping by 4 keeps
        // two particles from sharing a number.
        const auto seed = static_cast<uint32_t>(i) * 4u;
        const float yaw = Hash01(seed) * 6.2831853f;
        const float up = 0.35f + 0.65f * Hash01(seed + 1);
        const float speed = emitter.StartSpeed * (0.55f + 0.45f * Hash01(seed + 2));
        // Makes the direction one unit long, so that the speed alone sets its pace: an upward part
        // of 0.6 leaves 0.8 sideways.
        const float flat = std::sqrt(std::max(1.0f - up * up, 0.0f));
        const Vec3 velocity = Vec3(std::cos(yaw) * flat, up, std::sin(yaw) * flat) * speed;
        float size = emitter.StartSize * (0.6f + 0.8f * Hash01(seed + 3));
        Vec3 scale = Vec3::One() * size;
        Vec3 at;
        Quat turn = Quat::Identity();
        // When the particle comes down to the ground.
        const float landing =
            (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * gravity * drop)) / gravity;
        // The landing time is the later root of the fall's equation. Rising at 2 under a gravity
        // of 10 with 0.6 to drop, it is (2 + 4) / 10 = 0.6 seconds.
        Group* into = &group;
        if (emitter.SplatOnGround && time >= landing) {
            // Landed: the drop spreads into a flat splat where it came down,
            // wider than the drop and turned its own way, then shrinks away
            // over the last quarter of the play.
            const float left = std::clamp((1.0f - age) * 4.0f, 0.0f, 1.0f);
            const float spread = std::clamp((time - landing) / Spread, 0.0f, 1.0f);
            // Spreads fast at first and slows towards the end: halfway through, three quarters of
            // the change is done. A finished splat is 1.9 times as wide as the drop and 0.07 times
            // as high, before the final shrinking.
            const float eased = 1.0f - (1.0f - spread) * (1.0f - spread);
            const float wide = size * (1.0f + 0.9f * eased) * std::sqrt(left);
            const float high = size * (1.0f - 0.93f * eased) * std::sqrt(left);
            scale = {wide, high, wide};
            // Uses the landing time and not the current one, so the splat stays where the drop
            // came down. Its height is then replaced.
            at = origin + velocity * landing;
            // Each a hair above the one before, so overlapping splats lie
            // one on another instead of fighting over the same depth.
            at.y = emitter.GroundHeight + high * 0.5f + 0.0005f * static_cast<float>(i);
            // The yaw is in radians and is turned into degrees here.
            turn = Quat::Euler({0.0f, yaw * 57.29578f, 0.0f});
            // Without a splat mesh the drop is flattened all the same, but keeps its own mesh.
            if (splats != nullptr) {
                into = splats;
            }
        } else {
            at = origin + velocity * time + Vec3(0.0f, -0.5f * gravity * time * time, 0.0f);
            // Holds drops that leave no splat on the ground, where they go on sliding sideways.
            at.y = std::max(at.y, emitter.GroundHeight);
            // The root keeps a drop large for longer: at three quarters of its life it still has
            // half its size.
            scale = scale * std::sqrt(std::max(1.0f - age, 0.0f));
            // A drop in flight draws out along its path, the faster the longer.
            const Vec3 now = velocity - Vec3(0.0f, gravity * time, 0.0f);
            const float pace = now.Length();
            // A drop that barely moves has no direction to turn to, so it stays round.
            if (pace > 1e-3f) {
                const Vec3 along = now * (1.0f / pace);
                const float stretch = 1.0f + std::min(pace * 0.12f, 0.8f);
                // For a path that is nearly vertical the usual up vector would be almost parallel
                // to it and give no clear rotation, so the x axis takes its place.
                turn = Quat::LookRotation(along, std::abs(along.y) > 0.95f ? Vec3(1.0f, 0.0f, 0.0f)
                                                                        : Vec3::Up());
                // Narrowing both other axes by the root keeps the drop's volume: a stretch of 1.6
                // is balanced by 0.79 x 0.79.
                const float narrow = 1.0f / std::sqrt(stretch);
                scale = {scale.x * narrow, scale.y * narrow, scale.z * stretch};
            }
        }
        MeshInstance instance{};
        const Mat4 model = Mat4::TRS(at, turn, scale);
        std::memcpy(instance.Model, model.m.data(), sizeof(instance.Model));
        CopyColor(instance.Color, color);
        CopyColor(instance.Shade, shade);
        instance.Bend[3] = (into == splats ? emitter.SplatMesh : emitter.Mesh)->HalfHeight;
        // Added directly and not through Add, so particles close together get no nudge.
        into->Instances.push_back(instance);
    }
}

// Prepares everything the draws of this frame need. Dropping old meshes deletes GL objects, so the
// context has to be current.
void MeshPass::Collect(const Scene& scene, double seconds, const Environment& environment,
                       const View& view, const ColorSymbols* symbols) {
    ++Frame;
    // ForScreen and MarkSymbol read these two during the walk. The symbols are cleared again after
    // it, so the pointer is not used beyond this call.
    Seen = view;
    ShownSymbols = symbols;
    for (Group& group : Groups) {
        // Emptied and not removed, so the memory of each list serves the next frame again.
        group.Instances.clear();
    }
    std::erase_if(Groups,
                  [this](const Group& group) { return Frame - group.LastUsed > KeepFrames; });
    Contacts.clear();
    // A negative LastSeconds marks the first frame, which passes no time. Later a clock that runs
    // backwards counts as 0, and a long pause as 0.1 s, so springs do not leap after it.
    const float delta =
        LastSeconds < 0.0 ? 0.0f : static_cast<float>(std::clamp(seconds - LastSeconds, 0.0, 0.1));
    LastSeconds = seconds;
    for (auto& [body, spring] : Springs) {
        spring.Seen = false;
    }
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        CollectNode(scene.GetRoot(i), delta, environment);
    }
    // Springs are found by the address of their body, so one that was not met in this walk must
    // go: its body may no longer exist, and another could take its address.
    std::erase_if(Springs, [](const auto& entry) { return !entry.second.Seen; });
    ShownSymbols = nullptr;
    // Meshes are stamped in Upload, when they are drawn and not when they are collected, so their
    // idle time counts from the last draw.
    for (auto it = Meshes.begin(); it != Meshes.end();) {
        if (Frame - it->second.LastUsed > KeepFrames) {
            glDeleteVertexArrays(1, &it->second.VertexArray);
            glDeleteBuffers(1, &it->second.VertexBuffer);
            glDeleteBuffers(1, &it->second.IndexBuffer);
            it = Meshes.erase(it);
        } else {
            ++it;
        }
    }
}

size_t MeshPass::GetInstanceCount() const {
    size_t count = 0;
    for (const Group& group : Groups) {
        count += group.Instances.size();
    }
    return count;
}

// Draws the table as one large square, with its colours centred on the point the view looks at.
void MeshPass::DrawTable(const Mat4& viewProjection, const Environment& environment,
                         Vec3 viewCentre) {
    if (!environment.ShowTable) {
        return;
    }
    const Environment::Table& table = environment.TableLook;
    TableProgram.Use();
    glUniformMatrix4fv(TableUniforms.ViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniform1f(TableUniforms.Extent, table.Extent);
    glUniform3f(TableUniforms.CentreColor, table.Centre.r, table.Centre.g, table.Centre.b);
    glUniform3f(TableUniforms.EdgeColor, table.Edge.r, table.Edge.g, table.Edge.b);
    glUniform2f(TableUniforms.Centre, viewCentre.x, viewCentre.z);
    glUniform1f(TableUniforms.Radius, table.Radius);
    glBindVertexArray(QuadVertexArray);
    // The table is not instanced and needs only the corners. These switches belong to the vertex
    // array shared with DrawContacts, so they have to be turned on again before it is released.
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    // The table is opaque: without blending a software rasteriser skips
    // reading back every pixel it covers, and it covers the whole screen.
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // DrawContacts does not set blending itself and counts on finding it on.
    glEnable(GL_BLEND);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    ++DrawCalls;
    glBindVertexArray(0);
}

void MeshPass::DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition, Vec3 lightDirection,
                          const SymbolSheet& sheet) {
    MeshProgram.Use();
    glUniformMatrix4fv(MeshUniforms.ViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(MeshUniforms.CameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    const Vec3 light = lightDirection.Normalized();
    glUniform3f(MeshUniforms.LightDirection, light.x, light.y, light.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sheet.Texture);
    glUniform1i(MeshUniforms.Symbols, 0);
    glUniform2f(MeshUniforms.SymbolCell, sheet.CellWidth, sheet.CellHeight);
    glUniform1f(MeshUniforms.SymbolEdge, sheet.EdgeWidth);
    for (Group& group : Groups) {
        if (group.Instances.empty()) {
            continue;
        }
        // Also stamps the mesh as used in this frame. A mesh without indices gives nullptr, and
        // its group is passed over.
        GpuMesh* mesh = Upload(group.Mesh);
        if (mesh == nullptr) {
            continue;
        }
        // These hold for a whole draw call, which is why a group may contain only one shading.
        glUniform1f(MeshUniforms.Specular, group.Look->Specular);
        glUniform1f(MeshUniforms.Shininess, group.Look->Shininess);
        glUniform1f(MeshUniforms.Sharpness, group.Look->Sharpness);
        glUniform1f(MeshUniforms.Rim, group.Look->Rim);
        glUniform1f(MeshUniforms.Sheen, group.Look->Sheen);
        glUniform1f(MeshUniforms.Wrap, group.Look->Wrap);
        glUniform1f(MeshUniforms.Glow, group.Look->Glow);
        glUniform1f(MeshUniforms.Depth, group.Look->Depth);
        const Shading::SymbolPlace& place = group.Look->Symbols;
        // The first angle is turned from degrees into radians, so 90 becomes about 1.571.
        glUniform4f(MeshUniforms.SymbolPlace, static_cast<float>(place.Copies), place.Radius,
                    std::max(place.Size, 1e-4f), place.FirstAngle * 0.017453292f);
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        // Gives the buffer new storage for each group, so draws already queued keep the instances
        // they were given.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(group.Instances.size() * sizeof(MeshInstance)),
                     group.Instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(mesh->VertexArray);
        // Blend only a group with a fading member; opaque ones skip the read-back.
        // The meshes are closed, so their far sides are culled, unless a member
        // is mirrored (which turns its winding over).
        bool fading = false;
        bool mirrored = false;
        for (const MeshInstance& one : group.Instances) {
            fading = fading || one.Color[3] < 1.0f;
            mirrored = mirrored || IsMirrored(one.Model);
        }
        // Both settings apply to the whole call: one fading member makes its group blend, and one
        // mirrored member makes it draw both sides.
        SetCapability(GL_BLEND, fading);
        SetCapability(GL_CULL_FACE, !mirrored);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.Instances.size()));
        ++DrawCalls;
    }
    // The last group may have left either setting in any state, so both are put back for whatever
    // is drawn next.
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws all discs in one call, six corners for each, and relies on blending being on to darken
// what is already there.
void MeshPass::DrawContacts(const Mat4& viewProjection) {
    if (Contacts.empty()) {
        return;
    }
    ContactProgram.Use();
    glUniformMatrix4fv(ContactUniforms.ViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glBindBuffer(GL_ARRAY_BUFFER, ContactBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Contacts.size() * sizeof(Contact)),
                 Contacts.data(), GL_STREAM_DRAW);
    glBindVertexArray(QuadVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(Contacts.size()));
    ++DrawCalls;
    glBindVertexArray(0);
}

} // namespace tintrove
