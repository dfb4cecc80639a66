// The meshes are lathed from profiles: surfaces of revolution about y with
// their normals, a torus, a stand with its peg, an arrow and a sphere.
#include "content/GameMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>

namespace tintrove {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A surface of revolution about y: `profile(t)` gives (radius, height) and
// `normal(t)` the profile's outward normal in the same (radial, up) plane, for
// t from 0 to 1 along the profile.
MeshData Revolve(int segments, int steps, const std::function<Vec2(float)>& profile,
                 const std::function<Vec2(float)>& normal) {
    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int j = 0; j <= steps; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(steps);
            const Vec2 p = profile(t);
            const Vec2 n = normal(t);
            mesh.Vertices.push_back({{p.x * c, p.y, p.x * s},
                                     Vec3(n.x * c, n.y, n.x * s).Normalized(),
                                     {static_cast<float>(i) / static_cast<float>(segments), t}});
        }
    }
    const auto row = static_cast<uint32_t>(steps + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(steps); ++j) {
            const uint32_t a = i * row + j;
            const uint32_t b = (i + 1) * row + j;
            mesh.Indices.insert(mesh.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    float top = 0.0f;
    float bottom = 0.0f;
    float radius = 0.0f;
    for (const MeshVertex& v : mesh.Vertices) {
        top = std::max(top, v.Position.y);
        bottom = std::min(bottom, v.Position.y);
        radius = std::max(radius, v.Position.Length());
    }
    mesh.HalfHeight = std::max((top - bottom) * 0.5f, 1e-3f);
    mesh.Radius = radius;
    return mesh;
}

// The jelly ring: a torus a little wider than it is tall, one ring height high.
MeshData Torus(float major, float minorWide, float minorHigh, int segments, int steps) {
    return Revolve(
        segments, steps,
        [=](float t) {
            const float a = 2.0f * Pi * t;
            return Vec2(major + minorWide * std::cos(a), minorHigh * std::sin(a));
        },
        [=](float t) {
            const float a = 2.0f * Pi * t;
            return Vec2(std::cos(a) * minorHigh, std::sin(a) * minorWide);
        });
}

// A piecewise-linear profile through points with their normals, for the stand.
struct ProfilePoint {
    Vec2 At;
    Vec2 Normal;
};

MeshData Lathe(const std::vector<ProfilePoint>& points, int segments) {
    const int steps = static_cast<int>(points.size()) - 1;
    auto pick = [steps](float t) {
        return static_cast<size_t>(std::clamp(static_cast<int>(std::lround(t * steps)), 0, steps));
    };
    return Revolve(
        segments, steps, [&](float t) { return points[pick(t)].At; },
        [&](float t) { return points[pick(t)].Normal; });
}

// A round plate with a soft rim and a short peg in the middle, which the first
// ring's hole hides: a ring flipping in comes down over it, never through it.
MeshData Stand() {
    std::vector<ProfilePoint> points;
    const float plate = 0.5f;
    const float rim = 0.05f;
    points.push_back({{0.0f, -0.06f}, {0.0f, -1.0f}});
    points.push_back({{plate - rim, -0.06f}, {0.0f, -1.0f}});
    for (int i = 0; i <= 6; ++i) { // quarter round from the underside to the top
        const float a = -Pi * 0.5f + Pi * 0.5f * static_cast<float>(i) / 6.0f;
        points.push_back({{plate - rim + rim * std::cos(a), -0.01f + rim * std::sin(a)},
                          {std::cos(a), std::sin(a)}});
    }
    points.push_back({{0.11f, 0.04f}, {0.0f, 1.0f}});
    points.push_back({{0.095f, 0.045f}, {1.0f, 0.2f}});
    points.push_back({{StandPegRadius, StandPegTop - StandPegRadius}, {1.0f, 0.0f}});
    for (int i = 1; i <= 5; ++i) { // rounded top of the peg
        const float a = Pi * 0.5f * static_cast<float>(i) / 5.0f;
        points.push_back({{StandPegRadius * std::cos(a),
                           StandPegTop - StandPegRadius + StandPegRadius * std::sin(a)},
                          {std::cos(a), std::sin(a)}});
    }
    return Lathe(points, 48);
}

// A downward arrow hovering above the next free place on the stand.
MeshData Indicator() {
    std::vector<ProfilePoint> points;
    points.push_back({{0.0f, 0.20f}, {0.0f, -1.0f}});
    points.push_back({{0.13f, 0.36f}, {0.78f, -0.62f}});
    points.push_back({{0.06f, 0.36f}, {0.0f, -1.0f}});
    points.push_back({{0.06f, 0.52f}, {1.0f, 0.0f}});
    points.push_back({{0.04f, 0.55f}, {0.5f, 0.8f}});
    points.push_back({{0.0f, 0.55f}, {0.0f, 1.0f}});
    MeshData mesh = Lathe(points, 24);
    mesh.HalfHeight = 0.2f;
    return mesh;
}

MeshData Sphere(int segments, int steps) {
    return Revolve(
        segments, steps,
        [](float t) {
            const float a = Pi * (t - 0.5f);
            return Vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
        },
        [](float t) {
            const float a = Pi * (t - 0.5f);
            return Vec2(std::cos(a), std::sin(a));
        });
}

// A landed drop of paint, one unit across and one high at its middle: a low
// lens whose edge runs in and out round the drop, as paint spreads unevenly,
// so a splat never reads as a bead.
MeshData Splat(int segments, int steps) {
    const auto edge = [](float angle) {
        return 0.5f + 0.06f * std::sin(5.0f * angle + 0.7f) + 0.04f * std::sin(8.0f * angle + 2.1f) +
               0.03f * std::sin(3.0f * angle + 4.0f);
    };
    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float r = edge(angle);
        for (int j = 0; j <= steps; ++j) {
            // From the bottom's middle out to the rim, then over to the top's middle.
            const float t = static_cast<float>(j) / static_cast<float>(steps);
            const float a = Pi * (1.0f - t); // pi bottom, 0 top, as the sphere runs
            const float radial = r * std::sin(a);
            const float height = 0.5f * std::cos(a);
            // The top is nearly flat: most of its light is the same, like a
            // painted surface; only the rim curves away.
            const float flatTop = height > 0.0f ? 0.5f * std::pow(std::cos(a), 0.35f) : height;
            const Vec3 normal = Vec3(std::sin(a) * c * 0.6f, std::cos(a) * 1.4f, std::sin(a) * s * 0.6f);
            mesh.Vertices.push_back({{radial * c, flatTop, radial * s},
                                     normal.Normalized(),
                                     {static_cast<float>(i) / static_cast<float>(segments), t}});
        }
    }
    const auto row = static_cast<uint32_t>(steps + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(steps); ++j) {
            const uint32_t a = i * row + j;
            const uint32_t b = (i + 1) * row + j;
            mesh.Indices.insert(mesh.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    mesh.HalfHeight = 0.5f;
    mesh.Radius = 0.65f;
    return mesh;
}

} // namespace

const GameMeshSet& GameMeshes() {
    static const GameMeshSet meshes = [] {
        const auto named = [](const char* name, MeshData mesh) {
            mesh.Name = name;
            return std::make_shared<const MeshData>(std::move(mesh));
        };
        const auto ring = [](int segments, int steps) {
            return Torus(RingTubeMiddle, RingTubeHalfWidth, RingTubeHalfHeight, segments, steps);
        };
        GameMeshSet set;
        // Rings of a large board are small on the screen and many: there a
        // quarter of the triangles draws the same ring.
        MeshData fine = ring(32, 14);
        fine.Coarser = named("ring_torus_coarse", ring(16, 8));
        fine.CoarserBelowPixels = 30.0f;
        set.Ring = named("ring_torus", std::move(fine));
        set.Stand = named("destination_stand", Stand());
        set.Indicator = named("destination_indicator", Indicator());
        // Droplets are small on screen; a coarse sphere keeps a splash of
        // hundreds of them cheap to set up.
        set.Droplet = named("paint_droplet", Sphere(12, 8));
        set.Splat = named("paint_splat", Splat(24, 6));
        return set;
    }();
    return meshes;
}

} // namespace tintrove
